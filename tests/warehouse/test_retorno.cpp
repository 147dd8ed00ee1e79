// The four return-file routines of the order page against the simulator's
// FTP server: every state change of the operator's answers, the moves of the
// handled files, and the faults a listing or a connection can bring.
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "MudaConfigArmazem.h"
#include "NelPastas.h"
#include "RetornoTeste.h"
#include "untCorpEMRetornoComum.h"

namespace {
// One file the operator leaves on the server. The three members go to Coloca in this order, so
// nome is the name as listed, upper case included (CONFIRMACAO_100002.TXT).
struct TArquivoCaso {
  const char* pasta;
  const char* nome;
  QStringList linhas;
};

// One row of the table: what is placed on the server, and what the order row, the ERP, the server
// folders and the local folders must show after a single query. The rows are filled by position,
// and only the last three fields have defaults, so a row that needs just a log line still has to
// pass "" for movidoLocal and preparo.
struct TCasoEstado {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters and
  // digits.
  const char* nome;
  QList<TArquivoCaso> arquivos;
  const char* fat70;  // the company parameter FAT 70 for the run
  bool nota;          // the row is an invoice row (keyed by its order number)
  const char* pedido;
  const char *status, *rejeicao;  // of the row after the query
  const char* statusErp;          // committed afterwards
  // Checked in both directions: a file of the case that is not named here must still be in its own
  // folder.
  QStringList lidos;              // the files moved into their folder's "Lidos"
  // 120 means the stock was not touched; picking order 100001 takes 10 and leaves 110.
  double estoque1001;             // stock of 1001/001 L2611A in the default deposit afterwards
  // Relative to both folders, as in "Pedidos/100001.txt". The sent files it does not name must
  // stay in Enviados/.
  const char* movidoLocal = "";   // the sent file moved from Enviados/ to Retorno/, or none
  const char* preparo = "";       // a statement run on the ERP first
  // Compared with whole log lines, so it needs the routine, the level and the closing bar as well
  // as the text.
  const char* log = "";           // a line the run logs
};

// Both queries take the order number in %1. The invoice one goes through PEDIDO_001.NOTA, because
// the cases name an invoice row by its order and not by its FATURA.
const QString kErpPedido = "SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '%1'";
const QString kErpNota = "SELECT N.STATUS FROM NOTA_001 N JOIN PEDIDO_001 P ON P.NOTA = N.FATURA WHERE P.NUMERO = '%1'";

// Some rows only make sense side by side. Order 100016 is short of stock: with FAT 70 at "N" it
// stays ENVIADO and its file stays in the folder, with "S" it becomes SEPARADO and the file goes
// to Lidos. In SeparacaoDePedidoDesconhecido the first line names an order the ERP lacks, so the
// good line for 100001 after it must not be applied either. In
// EmbarqueDepoisDeRecebidaMantemRecebido the row shows EMBARCADO while the ERP keeps RECEBIDO,
// which is why the two states are separate fields.
std::vector<TCasoEstado> CasosEstado() {
  // clang-format off
  return {
      {"ProcessadoOk",
       {{"confirmacao", "confirmacao_100001.txt", {LinhaProcessamento("0", "100001"), LinhaItemProcessamento("3", "1002|008")}}},
       "N", false, "100001", "PROCESSADO", "Documento Ok", "PROCESSADO", {"confirmacao_100001.txt"}, 120},
      {"ProcessadoRejeitadoCodigoMinusculo",
       {{"confirmacao", "CONFIRMACAO_100002.TXT", {LinhaProcessamento("a", "100002")}}},
       "N", false, "100002", "RETORNO", "Vl. N.F. não Informado", "", {}, 120},
      {"ProcessadoCodigoDesconhecidoNaoParaOsOutros",
       {{"confirmacao", "confirmacao_1.txt", {LinhaProcessamento("Z", "100002")}},
        {"confirmacao", "confirmacao_2.txt", {LinhaProcessamento("0", "100005")}}},
       "N", false, "100002", "RETORNO", "Código de retorno desconhecido: Z", "", {"confirmacao_2.txt"}, 120},
      {"SeparadoBaixaOEstoque",
       {{"separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")}}},
       "N", false, "100001", "SEPARADO", "Separação Pedido", "SEPARADO", {"separacao_100001.txt"}, 110,
       "Pedidos/100001.txt"},
      {"SeparadoComEstoqueCurtoEFat70N",
       {{"separacao", "separacao_100016.txt", {LinhaSeparacao("100016", "1")}}},
       "N", false, "100016", "ENVIADO", "Estoque Insuficiente", "ENVIADO", {}, 120},
      {"SeparadoComEstoqueCurtoEFat70S",
       {{"separacao", "separacao_100016.txt", {LinhaSeparacao("100016", "1")}}},
       "S", false, "100016", "SEPARADO", "Separação Pedido", "SEPARADO", {"separacao_100016.txt"}, 120,
       "Pedidos/100016.txt"},
      {"SeparadoJaSeparadoNaoMexeEmNada",
       {{"separacao", "separacao_100006.txt", {LinhaSeparacao("100006", "1")}}},
       "N", false, "100006", "SEPARADO", "Separação Pedido", "SEPARADO", {}, 120},
      {"SeparacaoCancelada",
       {{"separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")}}},
       "N", false, "100002", "RETORNO", "Cancelamento Separação Pedido", "", {}, 120},
      {"SeparacaoDePedidoDesconhecido",
       {{"separacao", "separacao_999999.txt", {LinhaSeparacao("999999", "1"), LinhaSeparacao("100001", "1")}}},
       "N", false, "100001", "", "", "", {}, 120},
      {"NotaRecebida",
       {{"confirmacaonf", "confirmacaonf_100004.txt", {LinhaConfirmacaoNF("100004", "0")}}},
       "N", true, "100004", "RECEBIDO", "Documento Ok", "RECEBIDO", {}, 120, "Notas/NF_100004.txt"},
      {"NotaRejeitada",
       {{"confirmacaonf", "confirmacaonf_100008.txt", {LinhaConfirmacaoNF("100008", "d")}}},
       "N", true, "100008", "RETORNO", "Tamanho L.I.V. não é múltiplo de Qt. Volumes", "", {}, 120},
      {"NotaJaRecebidaSoAtualizaALinha",
       {{"confirmacaonf", "confirmacaonf_100007.txt", {LinhaConfirmacaoNF("100007", "0")}}},
       "N", true, "100007", "RECEBIDO", "Documento Ok", "RECEBIDO", {}, 120},
      {"EmbarqueGravaEmbarcado",
       {{"expedicao", "expedicao_100004.txt", {LinhaExpedicao("100004", "1")}}},
       "N", true, "100004", "EMBARCADO", "Embarque Pedido", "EMBARCADO", {}, 120, "Notas/NF_100004.txt"},
      {"EmbarqueDepoisDeRecebidaMantemRecebido",
       {{"expedicao", "expedicao_100007.txt", {LinhaExpedicao("100007", "1")}}},
       "N", true, "100007", "EMBARCADO", "Embarque Pedido", "RECEBIDO", {}, 120},
      {"EmbarqueCancelado",
       {{"expedicao", "expedicao_100008.txt", {LinhaExpedicao("100008", "2")}}},
       "N", true, "100008", "RETORNO", "Cancelamento Embarque Pedido", "", {}, 120},
      // Codes no table has: shown on the row, logged with file and line, the file kept.
      {"SeparacaoCodigoDesconhecidoFicaNaPasta",
       {{"separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "9")}}},
       "N", false, "100001", "", "Código de retorno desconhecido: 9", "", {}, 120, "", "",
       "SincronizandoDados|E|Código de retorno desconhecido: 9 (arquivo separacao_100001.txt, linha 1)|"},
      {"EmbarqueCodigoDesconhecidoAparece",
       {{"expedicao", "expedicao_100008.txt", {LinhaExpedicao("100008", "7")}}},
       "N", true, "100008", "", "Código de retorno desconhecido: 7", "", {}, 120, "", "",
       "SincronizandoDados|E|Código de retorno desconhecido: 7 (arquivo expedicao_100008.txt, linha 1)|"},
      {"ProcessadoComItemDesconhecidoNaoVaiParaLidos",
       {{"confirmacao", "confirmacao_100001.txt", {LinhaProcessamento("0", "100001"), LinhaItemProcessamento("x", "1002|008")}}},
       "N", false, "100001", "PROCESSADO", "Documento Ok", "PROCESSADO", {}, 120, "", "",
       "Pedidos|E|Código de retorno desconhecido: x (arquivo confirmacao_100001.txt, linha 2)|"},
      // A state that allows no picking is no picking done before.
      {"SeparacaoDePedidoCancelado",
       {{"separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")}}},
       "N", false, "100001", "CANCELADO", "Pedido CANCELADO no ERP: separação não permitida", "CANCELADO", {}, 120, "",
       "UPDATE PEDIDO_001 SET STATUS = 'CANCELADO' WHERE NUMERO = '100001'",
       "SincronizandoDados|E|A linha 1 do arquivo separacao_100001.txt separa o pedido 100001, que está CANCELADO no "
       "ERP; separação não lançada.|"},
      {"SeparacaoDePedidoEmbarcado",
       {{"separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1")}}},
       "S", false, "100001", "EMBARCADO", "Pedido EMBARCADO no ERP: separação não permitida", "EMBARCADO", {}, 120, "",
       "UPDATE PEDIDO_001 SET STATUS = 'EMBARCADO' WHERE NUMERO = '100001'"},
      // Blank lines, at the end and in the middle, are skipped and logged.
      {"SeparacaoComLinhasEmBrancoELida",
       {{"separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "1"), "", "   ", LinhaSeparacao("100002", "2"), ""}}},
       "N", false, "100001", "SEPARADO", "Separação Pedido", "SEPARADO", {"separacao_100001.txt"}, 110,
       "Pedidos/100001.txt", "", "SincronizandoDados|I|A linha 3 do arquivo separacao_100001.txt está em branco; ignorada.|"},
  };
  // clang-format on
}

// Adds nothing to RetornoTeste but the parameter, which TEST_P needs in order to call GetParam.
class EstadoRetorno : public RetornoTeste, public ::testing::WithParamInterface<TCasoEstado> {};
}  // namespace

// Everything is set up before the one query: server files, local sent files, FAT 70 and the ERP
// statement. The checks then go from the row on the page to the committed ERP state, the server
// folders, the stock and the local folders, so a state that is right on the page but not saved
// still fails.
TEST_P(EstadoRetorno, LinhaErpEArquivos) {
  const TCasoEstado& caso = GetParam();
  for (const TArquivoCaso& a : caso.arquivos) Coloca(a.pasta, a.nome, a.linhas);
  // The invoice and order files sent earlier, which a confirmation moves to Retorno.
  QDir().mkpath(CaminhoNaHome("Enviados/Pedidos"));
  QDir().mkpath(CaminhoNaHome("Enviados/Notas"));
  // Opening for writing creates an empty file, and the temporary QFile closes it at the end of the
  // statement. The order and the invoice file are both created in every case, so that moving the
  // wrong one shows.
  QFile(CaminhoNaHome(QString("Enviados/Pedidos/%1.txt").arg(caso.pedido))).open(QIODevice::WriteOnly);
  QFile(CaminhoNaHome(QString("Enviados/Notas/NF_%1.txt").arg(caso.pedido))).open(QIODevice::WriteOnly);
  MudaConfig(*motor, [&](TConfigArmazem& c) { c.ParamFAT70 = caso.fat70; });
  // An empty string means no statement. The test reads the first character, so the field must
  // never be null.
  if (*caso.preparo) Executa(caso.preparo);

  ConsultaPedidos();

  // Both record sets have a NUMERO, STATUS and REJEICAO, so the checks below serve either kind of
  // row.
  TNelRecordSet& linhas = caso.nota ? paginas->CDSNotasPedido : paginas->CDSPedidos;
  // An assertion and not an expectation, because the field reads that follow take the row Locate
  // stopped at.
  ASSERT_TRUE(linhas.Locate("NUMERO", QString(caso.pedido)));
  EXPECT_EQ(linhas.FieldByName("STATUS").AsString(), caso.status);
  EXPECT_EQ(linhas.FieldByName("REJEICAO").AsString(), caso.rejeicao);
  EXPECT_EQ(LeConfirmado((caso.nota ? kErpNota : kErpPedido).arg(caso.pedido)), caso.statusErp);
  for (const TArquivoCaso& a : caso.arquivos) {
    // A file must be in exactly one of the two places: one that was copied to Lidos but not
    // removed fails the second check, and one that was lost fails too.
    const bool movido = caso.lidos.contains(a.nome);
    EXPECT_EQ(sim->Arquivos(QString(a.pasta) + "/Lidos").contains(a.nome), movido) << a.nome;
    EXPECT_EQ(sim->Arquivos(a.pasta).contains(a.nome), !movido) << a.nome;
  }
  EXPECT_EQ(Numero("SELECT QUANTIDADE FROM PA_ITEN_001 WHERE CODIGO = '1001' AND COR = '001' AND TAM = '0' "
                   "AND DEPOSITO = '01' AND LOTE = 'L2611A'"),
            caso.estoque1001);
  // When nothing is to move this is empty and equals neither path, so both files are expected to
  // be still in Enviados/. For NotaRecebida it is "Notas/NF_100004.txt": that file must be in
  // Retorno/ and Pedidos/100004.txt must not.
  const QString movido = caso.movidoLocal;
  for (const QString& enviado :
       {QString("Pedidos/%1.txt").arg(caso.pedido), QString("Notas/NF_%1.txt").arg(caso.pedido)}) {
    EXPECT_EQ(QFile::exists(CaminhoNaHome("Retorno/" + enviado)), enviado == movido) << enviado.toStdString();
    EXPECT_EQ(QFile::exists(CaminhoNaHome("Enviados/" + enviado)), enviado != movido) << enviado.toStdString();
  }
  if (*caso.log) EXPECT_TRUE(LinhasLog().contains(QString(caso.log))) << LinhasLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabela, EstadoRetorno, ::testing::ValuesIn(CasosEstado()),
                         [](const auto& info) { return std::string(info.param.nome); });

// An unknown code on an item line must not stop the reading: it is shown on that item and logged,
// the order keeps the text of its own code, and the next file is still handled.
TEST_F(RetornoTeste, ProcessamentoMarcaItensEOCodigoDesconhecidoSegueACaminhada) {
  Coloca("confirmacao", "confirmacao_1.txt",
         {LinhaProcessamento("6", "100001"), LinhaItemProcessamento("3", "1002|008"),
          LinhaItemProcessamento("x", "1006|002")});
  Coloca("confirmacao", "confirmacao_2.txt", {LinhaProcessamento("0", "100005")});
  ConsultaPedidos();
  TNelRecordSet& itens = paginas->CDSItensPedido;
  // With the filter off, Locate can find the items of order 100001 whatever order the page has
  // selected.
  itens.SetFiltered(false);
  // The item line carries "1002|008", code and colour together; the code alone is enough to find
  // the row here.
  ASSERT_TRUE(itens.Locate("NUMERO;CODIGO", QVariantList{"100001", "1002"}));
  EXPECT_EQ(itens.FieldByName("REJEICAO").AsString(), "Saldo Insuficiente");
  ASSERT_TRUE(itens.Locate("NUMERO;CODIGO", QVariantList{"100001", "1006"}));
  EXPECT_EQ(itens.FieldByName("REJEICAO").AsString(), "Código de retorno desconhecido: x");
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100001")));
  // The order row takes its text from code 6 on the first line, not from the item codes after it.
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("REJEICAO").AsString(), "Merc(s). Rejeitada(s)");
  EXPECT_EQ(StatusPedido("100005"), "PROCESSADO");  // the file after it was handled
  EXPECT_TRUE(
      LinhasLog().contains("Pedidos|E|Código de retorno desconhecido: x (arquivo confirmacao_1.txt, linha 3)|"));
  EXPECT_TRUE(QDir(CaminhoNaHome("Retorno/Processado")).isEmpty());  // local copies deleted
}

// Names are refused before a download is tried: the file stays on the server, nothing is booked
// from it and no local file is made from its name.
TEST_F(RetornoTeste, NomeHostilDaListagemEIgnoradoERegistrado) {
  // Two leading dots, a backslash and a control character. The last literal is split in two
  // because a hex escape takes every hex digit after it, so the digits of 100001 would otherwise
  // become part of \x01.
  const QStringList hostis = {"..separacao_100001.txt", "a\\separacao_100001.txt",
                              "separacao_\x01"
                              "100001.txt"};
  for (const QString& nome : hostis) Coloca("separacao", nome, {LinhaSeparacao("100001", "1")});
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");  // the walk went on
  // Each refused file holds a picking of 100001, so reading any one of them would show here.
  EXPECT_NE(StatusPedido("100001"), "SEPARADO");
  for (const QString& nome : hostis) EXPECT_TRUE(QFile::exists(sim->Raiz() + "/separacao/" + nome));
  const QStringList log = LinhasLog();
  EXPECT_TRUE(
      log.contains("SincronizandoDados|E|O nome de arquivo ..separacao_100001.txt da listagem do FTP não é "
                   "válido; ignorado.|"));
  // The control character is logged as a question mark, so the log line stays readable.
  EXPECT_TRUE(
      log.contains("SincronizandoDados|E|O nome de arquivo separacao_?100001.txt da listagem do FTP não é "
                   "válido; ignorado.|"));
  // Searches the whole home folder, because a name with dots or a backslash could put the copy
  // somewhere other than the expected folder.
  QStringList locais;
  QDirIterator it(PastaHome(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) locais << it.next();
  for (const QString& l : locais) EXPECT_FALSE(l.contains("100001.txt") && l.contains("separacao")) << l.toStdString();
}

// A refused login is reported by each routine separately, and both processes still log their end.
TEST_F(RetornoTeste, LoginRecusadoMostraCadaRotinaSemASenha) {
  Simulador({"--recusa-login"});
  ConsultaPedidos();
  const QStringList textos = Textos();
  ASSERT_EQ(textos.size(), 5);  // four connections, and shipping's folder step
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(textos[i].startsWith("Não foi possível conectar no FTP. \r\n\r\n"));
  EXPECT_TRUE(textos[4].startsWith("Não foi possível achar a pasta no FTP, para a busca dos arquivos."));
  const QStringList log = LinhasLog();
  EXPECT_TRUE(log.contains("Pedidos|I|Termino da sincronização dos dados dos processos do pedido FTP.|"));
  EXPECT_TRUE(log.contains("NotasFiscais|I|Termino da sincronização dos dados das notas fiscais no FTP.|"));
  // Every string contains the empty one, so without a password in the configuration the loop below
  // would prove nothing.
  ASSERT_FALSE(motor->Config().FTPSenha.isEmpty());
  for (const QString& texto : textos + log) EXPECT_FALSE(texto.contains(motor->Config().FTPSenha));
}

// These functions work on bytes and strings alone, so the tests need neither the fixture nor the
// simulator.
TEST(LinhasDoRetorno, FinsDeLinhaMarcaDeOrdemEPaginaDeCodigo) {
  EXPECT_EQ(LinhasDoArquivo("a\r\nb\nc"), QStringList({"a", "b", "c"}));
  EXPECT_EQ(LinhasDoArquivo("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));  // a final break opens no line
  // An empty file gives no lines at all, not one empty line.
  EXPECT_EQ(LinhasDoArquivo(""), QStringList());
  EXPECT_EQ(LinhasDoArquivo("S\xe3o\r\n"), QStringList({"São"}));                  // Windows-1252
  EXPECT_EQ(LinhasDoArquivo("\xef\xbb\xbfS\xc3\xa3o\r\n"), QStringList({"São"}));  // UTF-8 with its mark
  // The length is given because the text has zero bytes inside, where a plain C string would end:
  // two bytes of mark, then two for each of the two characters.
  EXPECT_EQ(TextoDoArquivo(QByteArray("\xff\xfeS\0\n\0", 6)), "S\n");  // UTF-16: the final break is in the text
  // Positions count from 1, so 2 skips the "S". The 30 characters asked for run past the end,
  // which gives what is there, without the trailing spaces.
  EXPECT_EQ(CampoDaLinha("S100001   ", 2, 30), "100001");
  EXPECT_EQ(CampoDaLinha("S100001", 72, 1), "");  // past the line's end
}
