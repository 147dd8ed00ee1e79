// Stock booking: storage files into PA_ITEN and PA_MOV, and the picking's
// exit, each booked exactly once whatever fails between the commit and the
// move of the file.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "MudaConfigArmazem.h"
#include "NelDatabase.h"
#include "NelFuncoesDB.h"
#include "NelIniFile.h"
#include "RetornoTeste.h"
#include "TNomeArquivoArmazem.h"

namespace {
const QString kMovimentosNota = "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034'";
const QString kEstoque1002 =
    "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1002' AND COR = '008' AND TAM = '0' AND TIPO = '1' "
    "AND DEPOSITO = '01' AND LOTE = 'L2609C'";
const QString kArquivo = "armazenagem_000012034_002_20261201.txt";

class Estoque : public RetornoTeste {
 protected:
  // Three products stored from invoice 000012034 series 2: an existing
  // stock row and two new ones.
  void ColocaArmazenagem() {
    Coloca("armazenagem", kArquivo,
           {LinhaArmazenagem("1002|008", "50", "L2609C"), LinhaArmazenagem("1008|003", "30", "L2612N"),
            LinhaArmazenagem("1008|007", "0000000020", "L2612N")});
  }
  QString SincEstoque(const QString& nota) {
    TNelRecordSet& notas = paginas->CDSNotaFiscais;
    return notas.Locate("NOTAFISCAL", nota) ? notas.FieldByName("SINC_ESTOQUE").AsString() : "<ausente>";
  }
};
}  // namespace

TEST_F(Estoque, ArmazenagemLancaComOrdensSeguidas) {
  ColocaArmazenagem();
  ConsultaNotasCompra();
  EXPECT_EQ(Numero(kEstoque1002), 110);
  EXPECT_EQ(Numero("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1008' AND COR = '003' AND LOTE = 'L2612N' "
                   "AND DEPOSITO = '01' AND ORDEM = 2 AND ATIVO = 'S'"),
            30);
  EXPECT_EQ(Numero("SELECT QTDE FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034' AND COR = '007'"), 20);
  EXPECT_EQ(Numero(kMovimentosNota), 3);
  EXPECT_EQ(Numero("SELECT MAX(ORDEM) - MIN(ORDEM) FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034'"), 2);
  EXPECT_EQ(Numero("SELECT PRECO FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034' AND COR = '008' AND OPERACAO = 'E' "
                   "AND TIP_BAI = '1' AND TP_MOV = ''"),
            48);
  EXPECT_EQ(sim->Arquivos("armazenagem/Lidos"), QStringList{kArquivo});
  EXPECT_EQ(SincEstoque("000012034"), "S");  // booked and checked in the same query
  EXPECT_EQ(SincEstoque("000045871"), "N");
  EXPECT_TRUE(
      LinhasLog().contains("AtualizaQtdeEstoque|I|Incluido a quantidade no estoque do Codigo 1008 Cor 003 "
                           "Lote L2612N|"));
}

TEST_F(Estoque, ArquivoSoEmLidosNaoELancadoDeNovo) {
  const double antes = Numero(kMovimentosNota);
  Coloca("armazenagem/Lidos", "armazenagem_000012034_002_1.txt", {LinhaArmazenagem("1002|008", "50", "L2609C")});
  ConsultaNotasCompra();
  EXPECT_EQ(SincEstoque("000012034"), "S");
  EXPECT_EQ(Numero(kMovimentosNota), antes);
}

// Invoice 000045871 series 1 exists for suppliers 00050 and 00051, and the
// operator's name carries number and series only: nothing is booked for
// either, the office is told, and a file in "Lidos" marks neither.
TEST_F(Estoque, ArquivoQueNaoSeparaDuasNotasNaoLancaNemMarca) {
  const QString movimentos = "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000045871'";
  const double antes = Numero(movimentos);
  const QString nome = "000045871_001_armazenagem.txt";
  Coloca("armazenagem", nome, {LinhaArmazenagem("1001|001", "0000000100", "L2611A")});
  ConsultaNotasCompra();
  EXPECT_EQ(Numero(movimentos), antes);
  EXPECT_TRUE(sim->Arquivos("armazenagem").contains(nome));
  const QString aviso = "O arquivo " + nome +
                        " não diz de qual fornecedor é a nota fiscal 000045871 série 001 (há uma de cada: 00050, "
                        "00051); nada foi lançado.";
  EXPECT_TRUE(LinhasLog().contains("SincronizandoDados|E|" + aviso + "|")) << LinhasLog().join('\n').toStdString();
  ASSERT_FALSE(Textos().isEmpty());
  EXPECT_TRUE(Textos().last().contains(aviso));

  QDir().rename(sim->Raiz() + "/armazenagem/" + nome, sim->Raiz() + "/armazenagem/Lidos/" + nome);
  ConsultaNotasCompra();
  TNelRecordSet& notas = paginas->CDSNotaFiscais;
  for (notas.First(); !notas.Eof(); notas.Next())
    if (notas.FieldByName("NOTAFISCAL").AsString() == "000045871")
      EXPECT_EQ(notas.FieldByName("SINC_ESTOQUE").AsString(), "N")
          << notas.FieldByName("CREDOR").AsString().toStdString();
  EXPECT_EQ(Numero(movimentos), antes);
}

// The stock check reads the stock it books against in the booking's own
// transaction. Here the stock goes to nothing after the page was queried (a
// sale booked by the ERP meanwhile): the check finds it, nothing is booked.
TEST_F(Estoque, ConferenciaLeOEstoqueDoMomentoDaBaixa) {
  const QString estoque1001 =
      "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' AND TAM = '0' AND DEPOSITO = '01' "
      "AND LOTE = 'L2611A'";
  Coloca("separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")});
  bool vendido = false;
  motor->DefineEsperaListagem(
      {motor->EsperaListagem().IntervaloMs, [&](int) {
         if (vendido) return;
         vendido = true;
         Executa(
             "UPDATE PA_ITEN_001 SET QUANTIDADE = 0 WHERE CODIGO = '1001' AND COR = '001' AND DEPOSITO = '01' "
             "AND LOTE = 'L2611A'");
       }});
  ConsultaPedidos();
  ASSERT_TRUE(vendido);
  EXPECT_EQ(Numero(estoque1001), 0);
  EXPECT_EQ(StatusPedido("100001"), "");
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100001'"), 0);
  ASSERT_EQ(dialogos->Registro.size(), 1);
  EXPECT_EQ(dialogos->Registro[0].Titulo, "Valida Estoque");
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100001")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("REJEICAO").AsString(), "Estoque Insuficiente");
}

// Two orders of one reading take from the same lot, which covers only the
// first: the second sees what the first left, and the stock never goes below
// zero (checked against the stock of the query, both would pass).
TEST_F(Estoque, DoisPedidosNaoTiramOMesmoEstoque) {
  const QString estoque1001 =
      "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' AND TAM = '0' AND DEPOSITO = '01' "
      "AND LOTE = 'L2611A'";
  Executa(
      "UPDATE PA_ITEN_001 SET QUANTIDADE = 12 WHERE CODIGO = '1001' AND COR = '001' AND DEPOSITO = '01' "
      "AND LOTE = 'L2611A'");
  Coloca("separacao", "separacao_lote.txt", {LinhaSeparacao("100001", "1"), LinhaSeparacao("100015", "1")});
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(StatusPedido("100015"), "");
  EXPECT_EQ(Numero(estoque1001), 2);  // 12 - 10; 100015 wants 5 + 2 more of it
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100015'"), 0);
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_lote.txt"));
}

// The bookings commit, then the move to "Lidos" fails: the next runs find
// the file's content recorded and only move it once the folder is there.
TEST_F(Estoque, ArmazenagemLancadaUmaVezQuandoAMudancaParaLidosFalha) {
  Simulador({"--sem-lidos"});
  ColocaArmazenagem();
  ConsultaNotasCompra();
  ASSERT_EQ(Textos().size(), 2);  // the move, and the check of the missing "Lidos"
  for (const QString& t : Textos())
    EXPECT_TRUE(t.startsWith("Não foi possível achar a pasta no FTP, para a busca dos arquivos.")) << t.toStdString();
  EXPECT_EQ(Numero(kMovimentosNota), 3);
  EXPECT_EQ(Numero(kEstoque1002), 110);
  EXPECT_EQ(LeConfirmado("SELECT ARQUIVO FROM EDI_ARQ_ESTOQUE_001"), kArquivo);

  ConsultaNotasCompra();
  EXPECT_EQ(Numero(kMovimentosNota), 3);
  EXPECT_EQ(Numero(kEstoque1002), 110);
  EXPECT_TRUE(sim->Arquivos("armazenagem").contains(kArquivo));

  QDir().mkpath(sim->Raiz() + "/armazenagem/Lidos");
  ConsultaNotasCompra();
  EXPECT_EQ(Numero(kMovimentosNota), 3);
  EXPECT_EQ(Numero(kEstoque1002), 110);
  EXPECT_EQ(sim->Arquivos("armazenagem/Lidos"), QStringList{kArquivo});
  EXPECT_EQ(SincEstoque("000012034"), "S");
  EXPECT_TRUE(
      LinhasLog().contains("SincronizandoDados|I|Arquivo " + kArquivo + " já lançado no estoque; movido para Lidos.|"));
}

// The strongest cut: the process is killed between the commit and the move
// of the file, then the query runs again. Every run is a process of its own
// (the embedded database opens in one process at a time).
TEST(EstoqueProcessoMorto, EntreOCommitEAMudancaNaoLancaDuasVezes) {
  TPastaTeste home;
  const auto filho = [&](const QStringList& args, bool morre = false) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(FILHO_ARMAZEM_EXE, QStringList{home.Caminho()} + args + (morre ? QStringList{"morre"} : QStringList{}));
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), morre ? QProcess::CrashExit : QProcess::NormalExit) << args.join(' ').toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const auto valor = [&](const QString& sql) { return filho({"valor", sql}).toDouble(); };
  filho({"demo"});
  const TNelIniFile ini(home.Caminho("EDI.ini"));
  TSimuladorArmazem sim(ini.ReadString("FTP", "Usuario"), ini.ReadSegredo("FTP", "Senha"));
  const QString porta = QString::number(sim.Porta);
  const auto coloca = [&](const QString& caminho, const QString& linha) {
    QFile f(sim.Raiz() + "/" + caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha.toLatin1() + "\r\n");
  };
  coloca("armazenagem/" + kArquivo, LinhaArmazenagem("1002|008", "50", "L2609C"));
  coloca("separacao/separacao_100001.txt", LinhaSeparacao("100001", "1"));
  const QString separados = "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100001' AND OPERACAO = 'S'";
  const QString estoque1001 =
      "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' "
      "AND TAM = '0' AND DEPOSITO = '01' AND LOTE = 'L2611A'";

  filho({porta, "notas-compra"}, true);
  filho({porta, "pedidos"}, true);
  EXPECT_EQ(valor(kMovimentosNota), 1);  // committed before the process died
  EXPECT_EQ(valor(separados), 3);
  EXPECT_EQ(filho({"valor", "SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '100001'"}), "SEPARADO");
  EXPECT_TRUE(sim.Arquivos("armazenagem").contains(kArquivo));
  EXPECT_TRUE(sim.Arquivos("separacao").contains("separacao_100001.txt"));

  filho({porta, "notas-compra"});
  filho({porta, "pedidos"});
  EXPECT_EQ(valor(kMovimentosNota), 1);
  EXPECT_EQ(valor(kEstoque1002), 105);  // 60 + 50 stored - 5 picked for 100001
  EXPECT_EQ(sim.Arquivos("armazenagem/Lidos"), QStringList{kArquivo});
  EXPECT_EQ(valor(separados), 3);
  EXPECT_EQ(valor(estoque1001), 110);
}

TEST_F(Estoque, LinhaQueFalhaDesfazOArquivoInteiroQueFicaParaAProxima) {
  // The ERP refuses a stock row of that lot (a rule of its own, as a trigger would be).
  Executa("ALTER TABLE PA_ITEN_001 ADD CONSTRAINT CK_PA_ITEN_001_TESTE CHECK (LOTE <> 'RECUSADO')");
  Coloca("armazenagem", kArquivo,
         {LinhaArmazenagem("1002|008", "50", "L2609C"), LinhaArmazenagem("1008|003", "5", "RECUSADO")});
  ConsultaNotasCompra();
  EXPECT_EQ(Numero(kEstoque1002), 60);
  EXPECT_EQ(Numero(kMovimentosNota), 0);
  EXPECT_TRUE(sim->Arquivos("armazenagem").contains(kArquivo));
  ASSERT_FALSE(Textos().isEmpty());
  EXPECT_TRUE(Textos().last().startsWith(
      "As seguintes notas fiscais com os produtos não foram inserido/alterado na tabela PA_ITEN/PA_MOV:\r\n\r\n"
      "Nota Fiscal: 000012034 Produto: 1008 Cor 003 Lote RECUSADO Erro "))
      << Textos().last().toStdString();
  EXPECT_EQ(SincEstoque("000012034"), "N");

  // The operator mends the file: the next query books it, once.
  ColocaArmazenagem();
  ConsultaNotasCompra();
  EXPECT_EQ(Numero(kEstoque1002), 110);
  EXPECT_EQ(Numero(kMovimentosNota), 3);
}

// Picked, committed, then the move fails: the processing confirmation, read
// again, does not take the order back to "PROCESSADO", and the picking is not
// booked a second time.
TEST_F(Estoque, SeparacaoBaixadaUmaVezQuandoAMudancaParaLidosFalha) {
  Simulador({"--sem-lidos"});
  Coloca("confirmacao", "confirmacao_100001.txt", {LinhaProcessamento("0", "100001")});
  Coloca("separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")});
  const QString movimentos = "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100001' AND OPERACAO = 'S'";
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(Numero(movimentos), 3);
  // The order's rows show the stock left after the exit: 120 - 10 and 60 - 5.
  TNelRecordSet& itens = paginas->CDSItensPedido;
  ASSERT_TRUE(itens.Locate("NUMERO;CODIGO", QVariantList{"100001", "1001"}));
  EXPECT_EQ(itens.FieldByName("ESTOQUE").AsFloat(), 110.0);
  ASSERT_TRUE(itens.Locate("NUMERO;CODIGO", QVariantList{"100001", "1002"}));
  EXPECT_EQ(itens.FieldByName("ESTOQUE").AsFloat(), 55.0);
  EXPECT_TRUE(
      Textos().filter("Não foi possível mover o arquivo de retorno da separacao dos pedidos para pasta ").size() == 1);
  ConsultaPedidos();
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(Numero(movimentos), 3);
  EXPECT_EQ(Numero("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' AND TAM = '0' "
                   "AND DEPOSITO = '01' AND LOTE = 'L2611A'"),
            110);
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100001")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "SEPARADO");
}

// A statement of the exit fails (the lot does not fit the stock row's column:
// its bound value is refused at the first statement that uses it): nothing
// of the order is booked, its status stays, and the row says why it was not
// picked.
TEST_F(Estoque, FalhaNaBaixaDoPedidoNaoGravaNada) {
  MudaConfig(*motor, [](TConfigArmazem& c) { c.ParamFAT70 = "S"; });
  Coloca("separacao", "separacao_100003.txt", {LinhaSeparacao("100003", "1")});
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100003"), "");
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100003'"), 0);
  EXPECT_EQ(Numero("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1010' AND COR = '002' AND DEPOSITO = '01'"), 33);
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100003")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("REJEICAO").AsString(), "Estoque Insuficiente");
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_100003.txt"));
  EXPECT_FALSE(LinhasLog()
                   .filter("AtualizaQtdeEstoque|E|Erro na atualização do estoque do Codigo 1008 Cor 003 Lote "
                           "L2611P-RESERVA-CLIENTE-07 Erro ")
                   .isEmpty())
      << LinhasLog().join('\n').toStdString();
}

// The picking file's move to "Lidos" runs while the walk goes on: the file
// counts as handled only once the move is confirmed. A refused move leaves it
// not handled (with one reading allowed, it is reported as stuck at once),
// and the order is booked once.
TEST_F(Estoque, SeparacaoSoContaComoTratadaDepoisDaMudancaConfirmada) {
  Simulador({"--sem-lidos"});
  MudaConfig(*motor, [](TConfigArmazem& c) { c.TentativasArquivo = 1; });
  // The order file sent, so that the booking itself logs no error.
  home.EscreveArquivo("Enviados/Pedidos/" + NomeArquivoArmazem::DoPedido("100001"), "pedido");
  Coloca("separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")});
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100001' AND OPERACAO = 'S'"), 3);
  EXPECT_EQ(LinhasLog()
                .filter("SincronizandoDados|E|O arquivo separacao_100001.txt está parado na pasta separacao do FTP: "
                        "não foi tratado em 1 leituras seguidas.|")
                .size(),
            1)
      << LinhasLog().join('\n').toStdString();
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_100001.txt"));
}

// One picking file for two orders, the second short of stock: the first is
// booked, the file stays; once the stock is there the second is booked, the
// first not again, and the file moves.
TEST_F(Estoque, ArquivoDeSeparacaoComDoisPedidosSoVaiParaLidosQuandoNenhumEspera) {
  Coloca("separacao", "separacao_lote.txt", {LinhaSeparacao("100001", "1"), LinhaSeparacao("100016", "1")});
  const QString movimentos = "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO IN ('100001', '100016')";
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(StatusPedido("100016"), "ENVIADO");
  EXPECT_EQ(Numero(movimentos), 3);
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_lote.txt"));

  Executa("UPDATE PA_ITEN_001 SET QUANTIDADE = 10 WHERE CODIGO = '1009' AND COR = '002' AND DEPOSITO = '01'");
  ConsultaPedidos();
  EXPECT_EQ(StatusPedido("100016"), "SEPARADO");
  EXPECT_EQ(Numero(movimentos), 4);
  EXPECT_EQ(sim->Arquivos("separacao/Lidos"), QStringList{"separacao_lote.txt"});
}

TEST_F(Estoque, EstoqueCurtoComFat70NMostraAValidacao) {
  Coloca("separacao", "separacao_100016.txt", {LinhaSeparacao("100016", "1")});
  ConsultaPedidos();
  ASSERT_EQ(dialogos->Registro.size(), 1);
  EXPECT_EQ(dialogos->Registro[0].Titulo, "Valida Estoque");
  EXPECT_TRUE(dialogos->Registro[0].Texto.startsWith("Estoque insuficiente: \r\nPedido: 100016\r\nProduto: 1009 - "));
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100016'"), 0);
}

// The stock statements carry the operator's values apart from their text:
// the SQL log shows each statement once, with its markers and none of the
// file's values, however many lines use it; a statement the ERP refuses is
// logged with the values it ran with.
TEST_F(Estoque, InstrucoesDeEstoquePreparadasUmaVezEComValoresNoLogDaFalha) {
  dados.NelDatabase->SetGravaLog(true);
  Executa("ALTER TABLE PA_ITEN_001 ADD CONSTRAINT CK_PA_ITEN_001_TESTE CHECK (LOTE <> 'RECUSADO')");
  Coloca("armazenagem", kArquivo,
         {LinhaArmazenagem("1002|008", "50", "L2609C"), LinhaArmazenagem("1008|003", "30", "L2612N"),
          LinhaArmazenagem("1008|007", "5", "RECUSADO")});
  ConsultaNotasCompra();
  QFile arquivo(ArquivoLogSQL(RetornaNomeComputador()));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString log = QString::fromLatin1(arquivo.readAll());
  const QString onde =
      " WHERE CODIGO   = :CODIGO AND TIPO     = '1' AND COR      = :COR AND TAM      = '0' AND DEPOSITO = :DEPOSITO "
      "AND LOTE     = :LOTE|";
  EXPECT_EQ(log.count("|SELECT CODIGO, COR, TAM, TIPO, DEPOSITO, LOTE FROM PA_ITEN_001" + onde), 1)
      << log.toStdString();
  EXPECT_EQ(log.count("|UPDATE PA_ITEN_001 SET QUANTIDADE = QUANTIDADE + :QUANTIDADE" + onde), 1);
  EXPECT_EQ(log.count("|INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, TIPO, LOTE, DEPOSITO, BARRA, BARRA28, BARRACLI, "
                      "QUANTIDADE, ORDEM, COMPOSICAO, QTDE_MIN, ATIVO) VALUES (:CODIGO, :COR, '0', '1', :LOTE, "
                      ":DEPOSITO, '', '', '', :QUANTIDADE, :ORDEM, '', 0, 'S')|"),
            1);
  EXPECT_EQ(log.count("|INSERT INTO PA_MOV_001 (ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, "
                      "TIP_BAI, OPERACAO, DT_MVTO, DESCRICAO, OBSERVACAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV) "
                      "VALUES (:ORDEM, :DOCUMENTO, :CODIGO, :COR, '0', :LOTE, :DEPOSITO, '1', :QTDE, :TIPOBAIXA, "
                      ":OPERACAO, :DATA, '', '', '', :PRECO, :CUSTO, '', '', :TIPOMOVIMENTO)|"),
            1);
  EXPECT_FALSE(log.contains("'L2612N'"));
  EXPECT_TRUE(log.contains("[CODIGO='1008', COR='007', LOTE='RECUSADO', DEPOSITO='01', QUANTIDADE=5, ORDEM=3]|"));
  EXPECT_EQ(Numero(kMovimentosNota), 0);
}

// The ERP refuses the last write of a booking (a trigger), after the stock
// and movements before it were written in the same transaction: nothing of
// the document is booked (read through a second connection), the stock
// stays, and the file stays in its folder on the server for the next reading.
// Picking: the order's "SEPARADO" after the exit; storage: the invoice's last
// movement after the first two products were booked.
struct TCasoEscritaRecusada {
  const char* nome;
  const char* gatilho;  // the trigger's table, moment and condition
  bool notasCompra;     // read by the purchase-invoice gathering (else the orders')
  const char* pasta;
  const char* arquivo;
  QStringList linhas;
  const char* movimentos;
  const char* estoque;
  const char* log;  // the start of a line the run logs: the refused write
};

std::vector<TCasoEscritaRecusada> CasosEscritaRecusada() {
  return {
      {"StatusDaSeparacao",
       "FOR PEDIDO_001 BEFORE UPDATE AS BEGIN IF (NEW.STATUS = 'SEPARADO' AND OLD.STATUS IS DISTINCT FROM "
       "'SEPARADO') THEN EXCEPTION E_ESCRITA_RECUSADA; END",
       false,
       "separacao",
       "separacao_100001.txt",
       {LinhaSeparacao("100001", "1")},
       "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '100001' AND OPERACAO = 'S'",
       "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' AND TAM = '0' AND DEPOSITO = '01' "
       "AND LOTE = 'L2611A'",
       "AtualizaStatus|E|Erro na atualização do status 100001|"},
      {"UltimoMovimentoDaArmazenagem",
       "FOR PA_MOV_001 BEFORE INSERT AS BEGIN IF (NEW.NUM_DOCTO = '000012034' AND NEW.COR = '007') THEN "
       "EXCEPTION E_ESCRITA_RECUSADA; END",
       true,
       "armazenagem",
       "armazenagem_000012034_002_20261201.txt",
       {LinhaArmazenagem("1002|008", "50", "L2609C"), LinhaArmazenagem("1008|003", "30", "L2612N"),
        LinhaArmazenagem("1008|007", "0000000020", "L2612N")},
       "SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034'",
       "SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1002' AND COR = '008' AND TAM = '0' AND TIPO = '1' "
       "AND DEPOSITO = '01' AND LOTE = 'L2609C'",
       "AtualizaQtdeEstoque|E|Erro na movimentação do produto 1008 Cor 007 Lote L2612N Erro "},
  };
}

class EscritaRecusada : public Estoque, public ::testing::WithParamInterface<TCasoEscritaRecusada> {};

TEST_P(EscritaRecusada, NadaDoDocumentoFicaLancadoEOArquivoFica) {
  const TCasoEscritaRecusada& c = GetParam();
  Executa("CREATE EXCEPTION E_ESCRITA_RECUSADA 'escrita recusada pelo ERP'");
  Executa(QString("CREATE TRIGGER T_RECUSA_ESCRITA ") + c.gatilho);
  const double movimentosAntes = Numero(c.movimentos), estoqueAntes = Numero(c.estoque);
  Coloca(c.pasta, c.arquivo, c.linhas);
  if (c.notasCompra)
    ConsultaNotasCompra();
  else
    ConsultaPedidos();
  EXPECT_EQ(Numero(c.movimentos), movimentosAntes);
  EXPECT_EQ(Numero(c.estoque), estoqueAntes);
  EXPECT_TRUE(sim->Arquivos(c.pasta).contains(c.arquivo));
  EXPECT_FALSE(sim->Arquivos(QString(c.pasta) + "/Lidos").contains(c.arquivo));
  EXPECT_FALSE(LinhasLog().filter(c.log).isEmpty()) << LinhasLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabela, EscritaRecusada, ::testing::ValuesIn(CasosEscritaRecusada()),
                         [](const auto& info) { return std::string(info.param.nome); });
