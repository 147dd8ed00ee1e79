// The program on an ERP that has exactly the tables and columns of its
// contract (contrato.sql beside this file, docs/contrato-erp.md) and nothing
// more: the start-up, every filter of the Pier8 page, the claims and status
// writes of a transmission, the search statements, and the warehouse
// gatherings and stock statements run there. The Pier8 list sends each item
// of an order once, with every pending line's quantity.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "MudaConfigArmazem.h"
#include "NelDatabase.h"
#include "NelExcecao.h"
#include "NelFirebirdTeste.h"
#include "NelNomesTabelas.h"
#include "NelPastas.h"
#include "NelPesquisaSql.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "SimuladorArmazem.h"
#include "TArmazemPaginas.h"
#include "TPier8Pagina.h"
#include "untCorpEM.h"
#include "untCorpEMRetorno.h"
#include "untDMEDI.h"
#include "untFuncoes.h"
#include "untInicio.h"
#include "untPier8Reserva.h"

namespace {

// Turns contrato.sql into a list of single statements by cutting the text at each semicolon. The
// cut knows nothing of quotes or procedure bodies, so a semicolon inside a literal or a trigger
// body in that file would split one statement in two.
QStringList DdlDoContrato() {
  QFile arquivo(PastaFontes() + QStringLiteral("/tests/contrato/contrato.sql"));
  if (!arquivo.open(QIODevice::ReadOnly)) throw ENelErro(QStringLiteral("contrato.sql não encontrado"));
  QString texto = QString::fromUtf8(arquivo.readAll());
  // Block comments go before the split, so that a semicolon in one cannot cut a statement. The
  // lazy match ends at the nearest closing mark; a greedy one would also delete the DDL between
  // the first comment and the last. Comments that start with two dashes stay in the text.
  texto.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
  QStringList ddl;
  for (const QString& comando : texto.split(QLatin1Char(';')))
    if (!comando.trimmed().isEmpty()) ddl << comando.trimmed();
  return ddl;
}

// P1 pending: two equal lines of A, one of B, one of C with QTDE_F NULL.
// P2 invoiced on F1 (two product lines and a service line) and on F3.
// P3 partly invoiced on F2: A invoiced, two equal pending lines of B.
// P4 blocked.
const QStringList kDados = {
    "INSERT INTO EMPRESA VALUES ('_001', 'Empresa Um')",
    "INSERT INTO EMP_PARAM VALUES ('001', 'FAT', 70, 'N')",
    "INSERT INTO ARQLOCAL VALUES ('OPCOES_USUARIO')",
    "INSERT INTO PESQUISA VALUES ('PRODUTO', 'SELECT CODIGO, DESCRICAO FROM {PRODUTO}', 'Produtos', "
    "'TfrmCadProduto', 'cad.bpl', 'Código')",
    "INSERT INTO ACESSO_USUARIOS VALUES (1, 'ANA', 'U')",
    "INSERT INTO ACESSO_MENU VALUES ('01', 'TfrmCadProduto', 'Produtos')",
    "INSERT INTO ACESSO VALUES (1, '01', 'Sim')",
    "INSERT INTO CIDADE_001 VALUES (1, 'Porto Alegre', 'RS')",
    "INSERT INTO CADCEP_001 VALUES ('90010150', 1)",
    "INSERT INTO ENTIDADE_001 VALUES ('C1', 'Cliente Um', '11.222.333/0001-81', 'Rua A', '10', '', 'Centro', "
    "'90010150', 'c1@exemplo.com.br')",
    "INSERT INTO TABTRAN_001 VALUES ('T1', 'Transportes Rapido', 'Ana Souza', '11.111.111/0001-11')",
    "INSERT INTO PRODUTO_001 VALUES ('A', 'Produto A', 'UN', 0.5, 10, 'S')",
    "INSERT INTO PRODUTO_001 VALUES ('B', 'Produto B', 'UN', 1.5, 20, 'S')",
    "INSERT INTO PRODUTO_001 VALUES ('C', 'Produto C', 'UN', 2, 30, 'S')",
    "INSERT INTO CADCOR_001 VALUES ('001', 'Branco')",
    "INSERT INTO DEPOSITO_001 VALUES ('01', 'Principal')",
    "INSERT INTO PA_ITEN_001 VALUES ('A', '001', '0', '1', '01', 'L1', '7890000000017', '', '', 50, NULL, '', 0, 'S')",
    "INSERT INTO PA_ITEN_001 VALUES ('B', '001', '0', '1', '01', 'L1', '7890000000024', '', '', 50, NULL, '', 0, 'S')",
    "INSERT INTO PEDIDO_001 VALUES ('P1', '2026-11-02', '2026-11-20', 'C1', 'T1', NULL, 1, 1, NULL)",
    "INSERT INTO PEDIDO_001 VALUES ('P2', '2026-11-03', '2026-11-20', 'C1', 'T1', 'F1', 1, 1, NULL)",
    "INSERT INTO PEDIDO_001 VALUES ('P3', '2026-11-04', '2026-11-20', 'C1', 'T1', 'F2', 1, 1, NULL)",
    "INSERT INTO PEDIDO_001 VALUES ('P4', '2026-11-05', '2026-11-20', 'C1', 'T1', NULL, 0, 1, NULL)",
    "INSERT INTO PED_ITEN_001 VALUES ('P1', 'A', '001', '0', 2, 2, 0, 10, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P1', 'A', '001', '0', 2, 2, 0, 10, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P1', 'B', '001', '0', 3, 3, 0, 20, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P1', 'C', '001', '0', 1, 1, NULL, 30, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P2', 'A', '001', '0', 5, 5, 5, 10, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P2', 'B', '001', '0', 1, 1, 1, 20, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P3', 'A', '001', '0', 4, 4, 4, 10, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P3', 'B', '001', '0', 6, 6, 0, 20, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P3', 'B', '001', '0', 6, 6, 0, 20, 'L1')",
    "INSERT INTO PED_ITEN_001 VALUES ('P4', 'A', '001', '0', 1, 1, 0, 10, 'L1')",
    "INSERT INTO NOTA_001 VALUES ('F1', '1', '2026-11-06', 'C1', 70, 'K1', NULL)",
    "INSERT INTO NOTA_001 VALUES ('F2', '1', '2026-11-07', 'C1', 40, 'K2', NULL)",
    "INSERT INTO NOTA_001 VALUES ('F3', '1', '2026-11-08', 'C1', 0, 'K3', NULL)",
    "INSERT INTO NOTAITEN_001 VALUES ('F1', 'P2', 'N', 'P')",
    "INSERT INTO NOTAITEN_001 VALUES ('F1', 'P2', 'N', 'P')",
    "INSERT INTO NOTAITEN_001 VALUES ('F1', 'P2', 'N', 'S')",
    "INSERT INTO NOTAITEN_001 VALUES ('F2', 'P3', 'N', 'P')",
    "INSERT INTO NOTAITEN_001 VALUES ('F3', 'P2', 'N', 'P')",
    "INSERT INTO NOTA_XML_001 VALUES ('K1', '<nfe>1</nfe>')",
    "INSERT INTO NOTA_XML_001 VALUES ('K2', '<nfe>2</nfe>')",
    "INSERT INTO NOTA_XML_001 VALUES ('K3', '<nfe>3</nfe>')",
    "INSERT INTO NOTA_ENTRA_001 VALUES ('000000001', '1', 'C1', 'OC1', '2026-11-01', 100)",
    "INSERT INTO NF_ENTRA_ITEN_001 VALUES ('000000001', '1', 'C1', 'A', 'Produto A', '001', 10, 10, '01')",
};

// SetUp runs before each test and builds a new database, so a test may change stock, status or
// dates without touching the others. Lista and ConsultaPedidos share the page's two record sets:
// whatever ran last decides what a test finds there.
class Contrato : public ::testing::Test {
 protected:
  void SetUp() override {
    erp = std::make_unique<TBaseFirebirdTeste>(DdlDoContrato());
    // The inserts name no columns, so their values follow the column order and count of
    // contrato.sql. Adding or moving a column there means changing kDados too.
    erp->Executa(kDados);
    // The database path is known once the base exists, so the file is written after it and before
    // ConectaBase reads it. The server stays empty, as the base is a local file.
    home.EscreveArquivo("EDI.ini", QStringLiteral("[Banco]\r\nBanco=FIREBIRD\r\nServidor=\r\nBase=%1\r\n"
                                                  "usuario=SYSDBA\r\nsenha=\r\n[Empresa]\r\nEMP_PAT=_001\r\n"
                                                  "[Padrao]\r\nDEPOSITO=01\r\n")
                                       .arg(erp->Caminho())
                                       .toUtf8());
    // The start-up, in the window's order.
    ASSERT_TRUE(dados.ConectaBase(CaminhoNaHome("EDI.ini")));
    pagina = std::make_unique<TPier8Pagina>(dados.NelDatabase);
    // Takes the table names held by the page, which is why the page is created first. A failed
    // ASSERT in SetUp makes gtest skip the test body, so no test runs on a half-started program.
    ASSERT_TRUE(GaranteCampoStatusEdi(dados.NelDatabase, pagina->Tabelas));
    ASSERT_EQ(CarregaEmpresas(dados.NelDatabase), QStringList{"_001|Empresa Um"});
  }

  // "NUMERO=CODIGO:QTDE,..." of each order, its items sorted, orders joined by ";".
  std::string Lista(int pedidos) {
    TFiltroPier8 filtro;
    filtro.Pedidos = pedidos;
    // Refills tbPierPed and tbPierPedItens, so each call of Lista replaces the rows of the one
    // before.
    pagina->ConsultaPedidos(filtro);
    QStringList lista;
    TNelRecordSet& ped = pagina->tbPierPed;
    for (ped.First(); !ped.Eof(); ped.Next()) {
      QStringList itens;
      // No filter is set here: the inner loop relies on tbPierPedItens showing the items of the
      // order on which tbPierPed stands. Otherwise each order would list the items of the others
      // too.
      TNelRecordSet& it = pagina->tbPierPedItens;
      for (it.First(); !it.Eof(); it.Next())
        itens << it.FieldByName("CODIGO").AsString() + ":" + QString::number(it.FieldByName("QTDE").AsFloat());
      // Makes the text independent of the order of the items. The orders are not sorted, so their
      // sequence is part of what the tests compare.
      itens.sort();
      lista << ped.FieldByName("NUMERO").AsString() + "=" + itens.join(',');
    }
    return lista.join(';').toStdString();
  }

  // Reads the first column of the first row on the program's own connection, so it also sees what
  // that connection has not yet committed; LeConfirmado is the one to use for checking a commit.
  // The marker text keeps "no row" apart from an empty value.
  QString Valor(const QString& sql) {
    TNelQuery q;
    q.SetDatabase(dados.NelDatabase);
    q.SQL().Add(sql);
    q.Open();
    return q.IsEmpty() ? QStringLiteral("<sem linhas>") : q.Fields()[0].AsString();
  }

  // What another connection sees: what the program committed.
  QString LeConfirmado(const QString& sql) {
    // A new connection for each call, so the read starts after the program's writes and cannot
    // reuse an older snapshot. It is declared before the query that points at it, and therefore
    // outlives it.
    TNelDatabase outra;
    erp->Configura(outra);
    outra.SetConnected(true);
    TNelQuery q;
    q.SetDatabase(&outra);
    q.SQL().Add(sql);
    q.Open();
    // The value is taken out before the query closes and the connection goes away.
    const QString valor = q.IsEmpty() ? QStringLiteral("<sem linhas>") : q.Fields()[0].AsString();
    q.Close();
    return valor;
  }

  // Opens (or executes) the lines and answers how many rows came back.
  int Executa(const QStringList& linhas) {
    TNelQuery q;
    q.SetDatabase(dados.NelDatabase);
    for (const QString& l : linhas) q.SQL().Add(l);
    // Tells the two kinds of statement apart by the first line, so a query must have SELECT there,
    // in upper or lower case. For an empty list, value(0) gives an empty string instead of reading
    // out of range.
    if (!linhas.value(0).trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
      q.ExecSQL();
      return 0;
    }
    q.Open();
    return q.RecordCount();
  }

  // Members are destroyed from last to first: the page goes before the connection it uses, the
  // connection before the database, and the folder with EDI.ini last. Keep this order when adding
  // a member.
  TPastaTeste home;
  std::unique_ptr<TBaseFirebirdTeste> erp;
  TDMEDI dados;
  std::unique_ptr<TPier8Pagina> pagina;
};

}  // namespace

// Runs 3 x 3 x 2 = 18 combinations, because each may build a different statement and a column
// outside the contract shows up only when that statement runs.
TEST_F(Contrato, EveryFilterOfThePier8PageRuns) {
  for (int pedidos = 0; pedidos < 3; ++pedidos)
    for (int envio = 0; envio < 3; ++envio)
      for (bool filtros : {false, true}) {
        TFiltroPier8 filtro;
        filtro.Pedidos = pedidos;
        filtro.Envio = envio;
        // The three values agree on one order: P2 belongs to C1 and is on F1. Four of the nine
        // filtered cases expect one row (0/0, 0/2, 2/0 and 2/2) and the other five expect none. P2
        // is also on F3, yet must count once.
        if (filtros) {
          filtro.Cliente = "C1";
          filtro.Nota = "F1";
          filtro.Pedido = "P2";
        }
        // Caught inside the loops, so that one failing statement is reported with its combination
        // and the remaining ones still run.
        try {
          pagina->ConsultaPedidos(filtro);
          // P2 is invoiced, never sent: only the invoiced part lists it, and not as sent.
          if (filtros)
            EXPECT_EQ(pagina->tbPierPed.RecordCount(), pedidos != 1 && envio != 1 ? 1 : 0) << pedidos << "/" << envio;
        } catch (const ENelErro& e) {
          ADD_FAILURE() << pedidos << "/" << envio << "/" << filtros << ": " << e.what();
        }
      }
}

// Each item once per order: equal pending lines summed, not merged into one;
// an invoiced order's items with quantity 0 however many invoice lines and
// invoices point at it; an order in both parts with its pending quantities.
TEST_F(Contrato, ThePier8ListSendsEachItemOnceWithItsWholeQuantity) {
  // P1 gives A 2 + 2 = 4 and B 3; its line of C, with QTDE_F NULL, is not listed. P3 gives B 6 + 6
  // = 12, while its A is invoiced in full (4 of 4). Losing one of two equal lines would show as
  // A:2 or B:6.
  EXPECT_EQ(Lista(1), "P1=A:4,B:3;P3=B:12");
  // P2 has three lines on F1 and one on F3, and still lists A and B once. P3 lists B with 0 here
  // although 12 are pending, since this part shows what was invoiced.
  EXPECT_EQ(Lista(2), "P2=A:0,B:0;P3=A:0,B:0");
  // P3 comes from both parts and must appear once: A keeps the 0 of the invoiced part and B takes
  // the 12 of the pending part. This call is also the last one, so the checks below read its rows.
  EXPECT_EQ(Lista(0), "P1=A:4,B:3;P2=A:0,B:0;P3=A:0,B:12");
  TNelRecordSet& ped = pagina->tbPierPed;
  ASSERT_TRUE(ped.Locate("NUMERO", "P3"));
  EXPECT_EQ(ped.FieldByName("FATURA").AsString(), "F2");
  // The XML is reached through the invoice's key: F2 holds K2, and K2 holds this text.
  EXPECT_EQ(ped.FieldByName("XML").AsString(), "<nfe>2</nfe>");
  ASSERT_TRUE(ped.Locate("NUMERO", "P1"));
  EXPECT_EQ(ped.FieldByName("CNPJ").AsString(), "11.222.333/0001-81");
  // The customer row has no city, just a postal code: 90010150 leads to city 1 in CADCEP_001, and
  // that to the name in CIDADE_001.
  EXPECT_EQ(ped.FieldByName("NOME_CID").AsString(), "Porto Alegre");
  // The contact comes from the carrier T1 of the order, not from the customer.
  EXPECT_EQ(ped.FieldByName("CONTATO").AsString(), "Ana Souza");
}

TEST_F(Contrato, TransmissionClaimsAndStatusAndTheSearchStatementsRun) {
  {
    // The block ends the life of the claim object before the status is read through another
    // connection.
    TPier8ReservaBanco reserva(dados.NelDatabase, pagina->DBLocal("PEDIDO"));
    QString atual;
    ASSERT_EQ(reserva.Reserva("P1", "", atual), TPier8Reserva::Reservado);
    EXPECT_TRUE(reserva.GravaStatus("P1", "1"));
  }
  EXPECT_EQ(LeConfirmado("SELECT STATUS_EDI FROM PEDIDO_001 WHERE NUMERO = 'P1'"), "1");

  EXPECT_EQ(Executa(pagina->SqlPesquisaCliente()), 1);
  EXPECT_EQ(Executa(pagina->SqlPesquisaPedido()), 2);
  EXPECT_EQ(Executa(pagina->SqlPesquisaNota()), 2);
  // The key is passed with its SQL quotes, as the caller supplies the literal ready for the
  // statement.
  EXPECT_EQ(ConsultaCampo(pagina->DBLocal("ENTIDADE"), "CODCLI", "NOME", "'C1'").toString(), "Cliente Um");

  // The search form: its PESQUISA row, the company suffix, the rights check, ARQLOCAL.
  EXPECT_EQ(Executa({SqlPesquisa("PRODUTO")}), 1);
  EXPECT_EQ(Executa({SqlSufixoEmpresa("PRODUTO")}), 0);
  EXPECT_EQ(Executa(SqlTemAcesso("TfrmCadProduto", "ANA")), 1);
  EXPECT_EQ(Executa(TNomesTabelas::SqlArqLocal()), 1);
  const TNomesTabelas nomes("_001", TNomesTabelas::CarregaArqLocal(dados.NelDatabase));
  // The marker {PRODUTO} becomes the table of company _001, PRODUTO_001, before the text goes into
  // the search statement.
  const QString busca = nomes.TrocaMarcadores("SELECT CODIGO, DESCRICAO FROM {PRODUTO}", TNomesTabelas::NomeComSufixo);
  // The three descriptions read "Produto A" to "Produto C", so finding them with "PROD" also shows
  // that the search ignores upper and lower case.
  EXPECT_EQ(Executa(MontaSqlBusca({{busca}, {}, "DESCRICAO", "PROD", tbContendo, "CODIGO"})), 3);
}

TEST_F(Contrato, WarehouseGatheringsStatusAndStockStatementsRun) {
  TCorpEM motor(dados.NelDatabase);
  ASSERT_TRUE(motor.BuscaDadosINI());
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  // The parameter row is seeded under company 001, without the underscore that EMP_PAT has in
  // EDI.ini.
  EXPECT_EQ(motor.Config().ParamFAT70, "N");
  TNelProgressoMudo progresso;
  // Declared outside the loop because the stock steps below work on the last result. The
  // unfiltered round comes first, so what remains is the filtered one, with P2.
  TPedidosConsultados consultados;
  for (bool filtros : {false, true}) {
    TFiltroMercadorias filtroMerc;
    TFiltroNotasCompra filtroNotas;
    TFiltroPedidos filtroPedidos;
    if (filtros) {
      filtroMerc = {"A", "01"};
      filtroNotas.NotaFiscal = "000000001";
      filtroNotas.Fornecedor = "C1";
      filtroNotas.OrdemCompra = "OC1";
      filtroNotas.Deposito = "01";
      filtroPedidos.Cliente = "C1";
      filtroPedidos.Nota = "F1";
      filtroPedidos.Pedido = "P2";
    }
    const TMercadoriasConsultadas merc = motor.BuscaMercadorias(filtroMerc);
    const TNotasCompraConsultadas notas = motor.BuscaNotasFiscaisCompra(filtroNotas, progresso);
    consultados = motor.BuscaPedidos(filtroPedidos, progresso);
    EXPECT_EQ(merc.Mercadorias->RecordCount(), filtros ? 1 : 2);
    EXPECT_EQ(notas.Notas->RecordCount(), 1);
    EXPECT_EQ(consultados.Pedidos->RecordCount(), filtros ? 1 : 3) << "P4 is blocked";
  }
  // These references point into consultados, so it must not be assigned again while they are in
  // use.
  TNelRecordSet& pedidos = *consultados.Pedidos;
  TNelRecordSet& itens = *consultados.Itens;

  // Statuses are written as a number and read back as text: 0 gives ENVIADO on an order and 4
  // gives RECEBIDO on an invoice. The second argument chooses which of the two the key names.
  EXPECT_TRUE(motor.AtualizaStatus("P2", tpAPedidos, 0));
  EXPECT_EQ(motor.BuscaStatus("P2", tpAPedidos), "ENVIADO");
  EXPECT_TRUE(motor.AtualizaStatus("F1", tpANotas, 4));
  EXPECT_EQ(motor.BuscaStatus("F1", tpANotas), "RECEBIDO");
  EXPECT_EQ(motor.BuscaEstoqueDosCodigos({"A", "B"}).size(), 2);

  // The picking's stock exit of P2, then the storage statements.
  TRetornoArmazem retorno(motor);
  // PA_MOV_001 starts without rows, so the numbering begins at 1.
  EXPECT_EQ(retorno.ProximaOrdemMov(), 1);
  ASSERT_TRUE(pedidos.Locate("NUMERO", "P2"));
  // AtualizaQtdeEstoque receives the whole record set, so it is narrowed to the lines of P2 first.
  itens.SetFilter("NUMERO = 'P2'");
  itens.SetFiltered(true);
  EXPECT_TRUE(retorno.AtualizaQtdeEstoque(pedidos, itens));
  // A falls from 50 to 45 by the 5 pieces of P2.
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'A'").toDouble(), 45);
  // Product C has no stock row in the seed, so the row has to be inserted before the update can
  // add to it.
  const TChaveEstoque chave{"C", "001", "L2", "01"};
  retorno.Executa(retorno.MontaSQLIncluiEstoque(chave, 3, 1));
  retorno.Executa(retorno.MontaSQLAtualizaEstoque(chave, "+", 2));
  // The next number is asked for here, after the exit of P2 has written its own movements.
  retorno.Executa(retorno.MontaSQLMovimento({chave, "000000001", 5, "1", "E", 10, 0, ""}, retorno.ProximaOrdemMov()));
  // 3 inserted plus 2 added give 5. The movement also carries 5, but it is a record of the entry
  // and does not change the stock again.
  EXPECT_EQ(Valor("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'C'").toDouble(), 5);
  // Two exits for P2, of A and of B, and the entry of C.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MOV_001"), "3");
}

namespace {
// Puts a one-line file into a folder of the simulator, creating the folder if needed. ASSERT_TRUE
// needs a function that returns void, and on failure leaves this function but not the test that
// called it. The file is closed on return, so it is complete before a transfer can list it.
void Coloca(const TSimuladorArmazem& sim, const QString& pasta, const QString& nome, const QString& linha) {
  QDir().mkpath(sim.Raiz() + "/" + pasta);
  QFile f(sim.Raiz() + "/" + pasta + "/" + nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Latin-1 writes one byte per character, which keeps the fixed columns in place.
  f.write(linha.toLatin1() + "\r\n");
}
}  // namespace

// The operator's return files and the storage file, through the simulator's
// FTP server: every status, stock and bookkeeping statement they run.
TEST_F(Contrato, WarehouseReturnFilesAndStorageBookingRun) {
  TSimuladorArmazem sim("armazem", "s3nh4");
  ASSERT_GT(sim.Porta, 0);
  // Added to the file that SetUp wrote, before BuscaDadosINI reads it. User and password must be
  // those given to the simulator, and the folder names those used by Coloca below.
  home.EscreveArquivo("EDI.ini", home.LeArquivo("EDI.ini") +
                                     "[FTP]\r\nServidor=127.0.0.1\r\nUsuario=armazem\r\nSenha=s3nh4\r\n"
                                     "[Confirmacao]\r\nProcessado=confirmacao\r\nSeparado=separacao\r\n"
                                     "Recebido=confirmacaonf\r\nEmbarcado=expedicao\r\nArmazenagem=armazenagem\r\n");
  Coloca(sim, "confirmacao", "confirmacao_P1.txt", "H0" + QString("P1").leftJustified(30));
  // The record letter takes 1 character, the order 30 and the blanks 40, so the final "1" stands
  // at offset 71, counted from 0. In the expedition line below, 54 blanks put it at offset 85.
  Coloca(sim, "separacao", "separacao_P2.txt", "S" + QString("P2").leftJustified(30) + QString(40, ' ') + "1");
  // The file names the order P2, but the status is expected on F1, the invoice held in that
  // order's row. In the same way the expedition file of P3 marks F2.
  Coloca(sim, "confirmacaonf", "confirmacaonf_P2.txt", "N" + QString("P2").leftJustified(30) + "0");
  Coloca(sim, "expedicao", "expedicao_P3.txt", "E" + QString("P3").leftJustified(30) + QString(54, ' ') + "1");
  // Offsets from 0: item and colour at 32, quantity at 62, location at 92. The line does not hold
  // the purchase invoice, whose number 000000001 stands in the file name.
  Coloca(sim, "armazenagem", "armazenagem_000000001_001_1.txt",
         QString(32, ' ') + QString("A|001").leftJustified(30) + QString("5").leftJustified(10) + QString(20, ' ') +
             QString("L1").leftJustified(20));

  TCorpEM motor(dados.NelDatabase);
  ASSERT_TRUE(motor.BuscaDadosINI());
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  // The simulator's port is known only at run time and is not in EDI.ini, so it is put into the
  // configuration after BuscaDadosINI has filled it.
  MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim.Porta; });
  motor.DefineEsperaListagem({50, {}});
  motor.LigaRetornoArmazem();
  TNelProgressoMudo progresso;
  TFiltroNotasCompra filtroNotas;
  filtroNotas.Deposito = "01";
  filtroNotas.SincEstoque = true;
  // The return files are taken in during these two gatherings, which is why LigaRetornoArmazem
  // comes before them.
  motor.BuscaPedidos({}, progresso);
  motor.BuscaNotasFiscaisCompra(filtroNotas, progresso);

  // Comparing with an empty list makes a failure print the messages that were shown.
  EXPECT_EQ(home.Dialogos().Textos(), QStringList());
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = 'P1'"), "PROCESSADO");
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = 'P2'"), "SEPARADO");
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM NOTA_001 WHERE FATURA = 'F1'"), "RECEBIDO");
  EXPECT_EQ(LeConfirmado("SELECT STATUS FROM NOTA_001 WHERE FATURA = 'F2'"), "EMBARCADO");
  // A: 50, 5 picked for P2, 5 stored from the purchase invoice.
  EXPECT_EQ(LeConfirmado("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = 'A'").toDouble(), 50);
  // The quantity of A ends where it began, so it cannot show by itself that anything ran. The
  // movements do: exits of A and B for P2, and the entry of A.
  EXPECT_EQ(LeConfirmado("SELECT COUNT(*) FROM PA_MOV_001"), "3");
  EXPECT_EQ(LeConfirmado("SELECT COUNT(*) FROM EDI_ARQ_ESTOQUE_001"), "1");
}

// The contract lets an invoice keep no emission date: its outbound record
// keeps the layout, with eight blanks where the date goes (no zeros, no
// shorter line), beside a record of the same run that has its date.
TEST_F(Contrato, AnOutboundInvoiceWithoutItsDateKeepsItsLayout) {
  // Done before ConsultarPedidos, which gathers the invoices that are written out later.
  erp->Executa({"UPDATE NOTA_001 SET DT_EMISSAO = NULL WHERE FATURA = 'F2'"});
  TCorpEM motor(dados.NelDatabase);
  ASSERT_TRUE(motor.BuscaDadosINI());
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  TArmazemPaginas paginas(motor);
  TNelProgressoMudo progresso;
  paginas.ConsultarPedidos({}, progresso);
  QStringList recusados, ausentes;
  TArmazemPaginas::MarcaPorChave(paginas.CDSNotasPedido, "FATURA", {"F1", "F2"}, recusados, ausentes);
  // Both lists must be empty: had F1 or F2 not been marked, its file would be absent for a reason
  // that has nothing to do with the date.
  ASSERT_EQ(recusados + ausentes, QStringList());
  ASSERT_FALSE(paginas.GravarPedidos(opNotasSaida).Erro);
  const QByteArray comData = home.LeArquivo("Gerados/Notas/NF_P2.txt");  // F1, 06/11/2026
  const QByteArray semData = home.LeArquivo("Gerados/Notas/NF_P3.txt");  // F2, no date
  ASSERT_FALSE(comData.isEmpty());
  // The date takes offsets 42 to 49 as day, month and year, so 2026-11-06 becomes 06112026.
  EXPECT_EQ(comData.mid(42, 8), "06112026") << comData.toStdString();
  // A date left out instead of filled with blanks would make this file 8 bytes shorter and shift
  // the fields after it.
  EXPECT_EQ(semData.size(), comData.size()) << semData.toStdString();
  EXPECT_EQ(semData.mid(42, 8), QByteArray(8, ' ')) << semData.toStdString();
}
