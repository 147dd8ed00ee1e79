// Lines and files of the operator that the reading refuses or cannot read:
// a line that fails its layout's check books nothing in any routine and
// leaves its file on the server, named with file, line, field and value; a
// file that cannot be downloaded leaves the others to be read and is reported
// as stuck after a few readings; a routine that ran with errors makes the
// warehouse exchange not current.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MudaConfigArmazem.h"
#include "NelPastas.h"
#include "RetornoTeste.h"
#include "untFuncoes.h"
#include "untUltimasTrocas.h"

namespace {
struct TCasoRecusa {
  const char* nome;
  const char* pasta;
  const char* arquivo;
  QStringList linhas;
  const char* trecho;  // what the refusal names: line, position, field, value and why
};

QString Com(const char* antes, char16_t c, const char* depois = "") {
  return QString::fromLatin1(antes) + QChar(c) + QString::fromLatin1(depois);
}

const char* const kArmazenagem = "armazenagem_000012034_002_1.txt";

QStringList Armazenagem(const QString& codigoCor, const QString& quantidade) {
  return {LinhaArmazenagem("1002|008", "50", "L2609C"), LinhaArmazenagem(codigoCor, quantidade, "L2612N")};
}

std::vector<TCasoRecusa> CasosRecusa() {
  // clang-format off
  return {
      {"ProcessamentoPedidoComNul", "confirmacao", "confirmacao_100001.txt",
       {LinhaProcessamento("0", Com("1000", 0, "01"))}, "linha 1, posição 7, NUMERO=\"U+0000\": caractere de controle"},
      {"ProcessamentoItemSemProdutoDepoisDeLinhaEmBranco", "confirmacao", "confirmacao_100001.txt",
       {LinhaProcessamento("0", "100001"), "", LinhaItemProcessamento("3", "")},
       "linha 3, posição 3, CODIGO_COR=\"\": campo obrigatório vazio"},
      {"SeparacaoPedidoComNul", "separacao", "separacao_100001.txt",
       {LinhaSeparacao(Com("100001", 0), "1")}, "linha 1, posição 8, NUMERO=\"U+0000\": caractere de controle"},
      {"SeparacaoSemPedido", "separacao", "separacao_100001.txt",
       {LinhaSeparacao("100001", "1"), LinhaSeparacao("", "1")}, "linha 2, posição 2, NUMERO=\"\": campo obrigatório vazio"},
      {"ConfirmacaoNFForaDoWindows1252", "confirmacaonf", "confirmacaonf_100004.txt",
       {LinhaConfirmacaoNF(Com("10000", 0x81, "4"), "0")},
       "linha 1, posição 7, NUMERO=\"U+0081\": caractere fora do Windows-1252"},
      {"ExpedicaoSemPedido", "expedicao", "expedicao_100004.txt",
       {LinhaExpedicao("", "1")}, "linha 1, posição 2, NUMERO=\"\": campo obrigatório vazio"},
      {"ArmazenagemQuantidadeComLetras", "armazenagem", kArmazenagem,
       Armazenagem("1008|003", "00000000XY"), "linha 2, posição 63, QTDE=\"00000000XY\": não numérico"},
      {"ArmazenagemQuantidadeTexto", "armazenagem", kArmazenagem,
       Armazenagem("1008|003", "abc"), "linha 2, posição 63, QTDE=\"abc\": não numérico"},
      {"ArmazenagemQuantidadeDecimal", "armazenagem", kArmazenagem,
       Armazenagem("1008|003", "0000001.5"), "linha 2, posição 63, QTDE=\"0000001.5\": não numérico"},
      {"ArmazenagemQuantidadeNegativa", "armazenagem", kArmazenagem,
       Armazenagem("1008|003", "-000000010"), "linha 2, posição 63, QTDE=\"-000000010\": não numérico"},
      {"ArmazenagemQuantidadeAbsurda", "armazenagem", kArmazenagem,
       Armazenagem("1008|003", "9999999999"),
       "linha 2, posição 63, QTDE=\"9999999999\": acima da quantidade da nota fiscal (30)"},
      {"ArmazenagemProdutoInexistente", "armazenagem", kArmazenagem,
       Armazenagem("XYZ|003", "0000000001"), "linha 2, posição 33, CODIGO_COR=\"XYZ|003\": produto inexistente no ERP"},
      {"ArmazenagemProdutoVazio", "armazenagem", kArmazenagem,
       Armazenagem("|003", "0000000001"), "linha 2, posição 33, CODIGO_COR=\"|003\": produto inexistente no ERP"},
      {"ArmazenagemProdutoForaDaNota", "armazenagem", kArmazenagem,
       Armazenagem("1001|001", "0000000001"), "linha 2, posição 33, CODIGO_COR=\"1001|001\": produto fora da nota fiscal"},
  };
  // clang-format on
}

class LinhaRecusada : public RetornoTeste, public ::testing::WithParamInterface<TCasoRecusa> {
 protected:
  // Everything a return routine could book or mark, read from outside.
  QStringList Retrato() {
    return {LeConfirmado("SELECT COUNT(*) FROM PA_MOV_001"), LeConfirmado("SELECT COUNT(*) FROM PA_ITEN_001"),
            LeConfirmado("SELECT SUM(QUANTIDADE) FROM PA_ITEN_001"),
            LeConfirmado("SELECT LIST(NUMERO || ':' || COALESCE(STATUS, '')) FROM (SELECT NUMERO, STATUS FROM "
                         "PEDIDO_001 ORDER BY NUMERO)"),
            LeConfirmado("SELECT LIST(FATURA || ':' || COALESCE(STATUS, '')) FROM (SELECT FATURA, STATUS FROM "
                         "NOTA_001 ORDER BY FATURA)")};
  }
};
}  // namespace

TEST_P(LinhaRecusada, NadaLancadoArquivoFicaEONomeELinhaAparecem) {
  const TCasoRecusa& caso = GetParam();
  Coloca(caso.pasta, caso.arquivo, caso.linhas);
  const QStringList antes = Retrato();
  const int erros = LinhasDeErroRegistradas();

  if (QString(caso.pasta) == "armazenagem")
    ConsultaNotasCompra();
  else
    ConsultaPedidos();

  EXPECT_EQ(Retrato(), antes);
  EXPECT_TRUE(sim->Arquivos(caso.pasta).contains(caso.arquivo));
  EXPECT_TRUE(sim->Arquivos(QString(caso.pasta) + "/Lidos").isEmpty());
  EXPECT_GT(LinhasDeErroRegistradas(), erros);  // the command exits 1
  const QString recusa = QString("O arquivo %1 foi recusado: %2. Nada foi lançado; o arquivo fica no FTP.")
                             .arg(caso.arquivo, QString::fromUtf8(caso.trecho));
  EXPECT_FALSE(LinhasLog().filter("|E|" + recusa).isEmpty()) << LinhasLog().join('\n').toStdString();
  EXPECT_TRUE(Textos().join('\n').contains(recusa)) << Textos().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabela, LinhaRecusada, ::testing::ValuesIn(CasosRecusa()),
                         [](const auto& info) { return std::string(info.param.nome); });

// A byte the order field should not hold leaves an order no ERP has: logged
// with its line, never dropped in silence.
TEST_F(RetornoTeste, PedidoQueOErpNaoTemERegistradoComALinha) {
  Coloca("confirmacao", "confirmacao_100001.txt", {LinhaProcessamento("0", Com("100001", 0xFF))});
  const int erros = LinhasDeErroRegistradas();
  ConsultaPedidos();
  EXPECT_GT(LinhasDeErroRegistradas(), erros);
  const QStringList log = LinhasLog().filter("|E|A linha 1 do arquivo confirmacao_100001.txt é do pedido \"100001");
  ASSERT_EQ(log.size(), 1) << LinhasLog().join('\n').toStdString();
  EXPECT_TRUE(log[0].endsWith("\", que não existe no ERP; o arquivo não foi tratado a partir dela.|"));
  EXPECT_EQ(StatusPedido("100001"), "");
}

// A name listed whose download the server refuses (a link to a file outside
// its root: 550) is reported on its own; the next file is read; after the
// readings allowed it is reported as stuck, and the warehouse is not current
// until a reading goes clean.
TEST_F(RetornoTeste, ArquivoQueNaoBaixaNaoPrendeAPasta) {
  QTemporaryDir fora;
  QFile alvo(fora.filePath("alvo.txt"));
  ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
  alvo.write(LinhaSeparacao("100001", "1").toLatin1() + "\r\n");
  alvo.close();
  QDir().mkpath(sim->Raiz() + "/separacao");
  ASSERT_TRUE(QFile::link(alvo.fileName(), sim->Raiz() + "/separacao/separacao_100001.txt"));
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  MudaConfig(*motor, [](TConfigArmazem& c) { c.TentativasArquivo = 2; });

  ConsultaPedidos();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");  // the file after it was read
  const QString naoLido =
      "SincronizandoDados|E|Não foi possível achar a pasta no FTP, para a busca dos arquivos. Arquivo "
      "separacao_100001.txt: ";
  EXPECT_EQ(LinhasLog().filter(naoLido).size(), 1) << LinhasLog().join('\n').toStdString();
  EXPECT_TRUE(LinhasLog().filter("parado").isEmpty());
  EXPECT_EQ(LinhasLog().filter("achar a pasta").size(), 1);  // the file's own failure, not the folder's
  const QList<TEstadoTroca> comErro = EstadoDasTrocas({ParceiroArmazem}, 24);
  EXPECT_TRUE(comErro[0].Atrasada);
  EXPECT_EQ(comErro[0].RotinasComErros, QStringList{"separacao"});

  for (int leitura = 2; leitura <= 3; ++leitura) {
    ConsultaPedidos();
    EXPECT_EQ(LinhasLog().filter(naoLido).size(), leitura);
    EXPECT_EQ(LinhasLog()
                  .filter("SincronizandoDados|E|O arquivo separacao_100001.txt está parado na pasta separacao do FTP: "
                          "não foi tratado em " +
                          QString::number(leitura) + " leituras seguidas.|")
                  .size(),
              1);
  }
  EXPECT_TRUE(Textos().last().contains("está parado na pasta separacao")) << Textos().last().toStdString();

  // The operator takes it away: the next reading is clean and forgets it.
  QFile::remove(sim->Raiz() + "/separacao/separacao_100001.txt");
  ConsultaPedidos();
  const QList<TEstadoTroca> limpo = EstadoDasTrocas({ParceiroArmazem}, 24);
  EXPECT_TRUE(limpo[0].RotinasComErros.isEmpty());
  EXPECT_FALSE(limpo[0].Atrasada);
  EXPECT_FALSE(QString::fromLatin1(home.LeArquivo("falhas-arquivos-ftp.ini")).contains("separacao_100001"));
}

TEST_F(RetornoTeste, TentativasArquivoForaDeUmNumeroPositivoEErroDeConfiguracao) {
  const QByteArray ini = home.LeArquivo("EDI.ini");
  for (const char* valor : {"0", "-2", "tres"}) {
    home.EscreveArquivo("EDI.ini",
                        QByteArray(ini).replace("[Armazem]", "[Armazem]\r\nTentativasArquivo=" + QByteArray(valor)));
    EXPECT_FALSE(motor->BuscaDadosINI()) << valor;
    ASSERT_FALSE(Textos().isEmpty());
    EXPECT_TRUE(Textos().last().contains(QString("Valor inválido em [Armazem] TentativasArquivo: \"") + valor + "\""))
        << Textos().last().toStdString();
  }
  home.EscreveArquivo("EDI.ini", QByteArray(ini).replace("[Armazem]", "[Armazem]\r\nTentativasArquivo=5"));
  EXPECT_TRUE(motor->BuscaDadosINI());
  EXPECT_EQ(motor->Config().TentativasArquivo, 5);
}
