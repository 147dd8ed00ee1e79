// Reading the operator's server when it misbehaves: a server that falls
// silent ends the reading after one time limit, a file that cannot be
// downloaded is named with the server's own reply, nothing the server sends
// reaches the log or the screen with a secret in it, return files past the
// size bound are not read, and a local folder the run cannot use stops it
// before the server is touched.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "MudaConfigArmazem.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "RetornoTeste.h"
#include "TClienteFtp.h"

namespace {
// The connections the simulator accepted (it writes one line for each).
int Conexoes(const TSimuladorArmazem& sim) {
  QFile log(sim.Raiz() + "/operador.log");
  if (!log.open(QIODevice::ReadOnly)) return 0;
  return static_cast<int>(QString::fromUtf8(log.readAll()).count("conexao de "));
}

QStringList Erros(const QStringList& log) {
  QStringList erros;
  for (const QString& l : log)
    if (l.contains("|E|")) erros << l;
  return erros;
}

struct TCasoTravado {
  const char* nome;
  QStringList falhas;
  int conexoes;         // made by the whole reading: none after the one that stalled
  const char* nomeado;  // the file the error names, when the stall was on one
};

std::vector<TCasoTravado> CasosTravados() {
  return {
      {"NaConexao", {"--trava-conexao"}, 1, nullptr},
      {"NaListagem", {"--trava-listagem"}, 1, nullptr},
      // The processing routine reads its folder; picking stalls in its download.
      {"NoMeioDoDownload", {"--trava-baixa", "separacao_*"}, 2, "separacao_100002.txt"},
  };
}

class ServidorTravado : public RetornoTeste, public ::testing::WithParamInterface<TCasoTravado> {};
}  // namespace

// Four routines against a server that stalls: the first time limit ends the
// reading; the later routines report that same error without connecting.
TEST_P(ServidorTravado, UmLimiteDeTempoEncerraALeitura) {
  const TCasoTravado& caso = GetParam();
  Simulador(caso.falhas);
  MudaConfig(*motor, [](TConfigArmazem& c) {
    c.FTPConexaoSegundos = 2;
    c.FTPSemDadosSegundos = 2;
  });
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  EXPECT_EQ(Conexoes(*sim), caso.conexoes);
  // One cause in every message of the run: the stall's own text.
  const QStringList textos = Textos();
  ASSERT_FALSE(textos.isEmpty());
  static const QRegularExpression tempo("tempo limite");
  for (const QString& t : textos) EXPECT_TRUE(t.contains(tempo)) << t.toStdString();
  if (caso.nomeado)
    EXPECT_TRUE(textos.first().startsWith(
        QString("Não foi possível achar a pasta no FTP, para a busca dos arquivos. Arquivo %1: ").arg(caso.nomeado)))
        << textos.first().toStdString();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_NE(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_100002.txt"));

  // The next query is a new reading: the server is tried again.
  Simulador();
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
}

INSTANTIATE_TEST_SUITE_P(Tabela, ServidorTravado, ::testing::ValuesIn(CasosTravados()),
                         [](const auto& info) { return std::string(info.param.nome); });

// A file the server refuses to hand on: the report names it, says why and
// quotes the server's reply, in the log and on the screen.
TEST_F(RetornoTeste, DownloadRecusadoNomeiaOArquivoEARespostaDoServidor) {
  Simulador({"--recusa-baixa", "separacao_100002.txt"});
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  const QString esperado =
      "Não foi possível achar a pasta no FTP, para a busca dos arquivos. Arquivo separacao_100002.txt: ";
  const QString resposta = "Resposta do servidor: 550 Arquivo separacao_100002.txt indisponivel no operador.";
  const QStringList erros = Erros(LinhasLog());
  ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].contains(esperado)) << erros[0].toStdString();
  EXPECT_TRUE(erros[0].contains(resposta)) << erros[0].toStdString();
  ASSERT_EQ(Textos().size(), 1);
  EXPECT_TRUE(Textos()[0].contains(esperado)) << Textos()[0].toStdString();
  EXPECT_TRUE(Textos()[0].contains(resposta));
}

// What the server sends comes back masked: a listing row, a file's name and
// the server's reply that quote the FTP password or the database's.
TEST_F(RetornoTeste, OQueOServidorMandaNaoMostraSegredos) {
  const QString senha = motor->Config().FTPSenha;
  ASSERT_GE(senha.size(), 4);
  MudaConfig(*motor, [](TConfigArmazem& c) { c.Segredos = {"segredo-do-banco"}; });
  const QString nome = "separacao_" + senha + ".txt";
  Simulador({"--linha-estranha", "senha=" + senha + " banco=segredo-do-banco", "--recusa-baixa", nome});
  Coloca("separacao", nome, {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  const QStringList log = LinhasLog();
  EXPECT_TRUE(
      log.contains("SincronizandoDados|E|Linha da listagem do FTP não reconhecida (pasta separacao): "
                   "senha=**** banco=****|"))
      << log.join('\n').toStdString();
  bool refusal = false;
  for (const QString& texto : log + Textos()) {
    EXPECT_FALSE(texto.contains(senha)) << texto.toStdString();
    EXPECT_FALSE(texto.contains("segredo-do-banco")) << texto.toStdString();
    refusal = refusal || texto.contains("Arquivo separacao_****.txt: ");
  }
  EXPECT_TRUE(refusal);
}

// A return file past [Armazem] TamanhoMaximoArquivo is refused by its listed
// size, with a message, and the others are read.
TEST_F(RetornoTeste, ArquivoAcimaDoLimiteNaoELido) {
  MudaConfig(*motor, [](TConfigArmazem& c) { c.TamanhoMaximoArquivo = 200; });
  Coloca("separacao", "separacao_100001.txt", QStringList(4, LinhaSeparacao("100001", "2")));  // 4 x 74 bytes
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  EXPECT_TRUE(LinhasLog().contains(
      "SincronizandoDados|E|O arquivo separacao_100001.txt tem 296 bytes, mais que o limite de 200 "
      "([Armazem] TamanhoMaximoArquivo); não foi lido.|"))
      << LinhasLog().join('\n').toStdString();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100001")));
  EXPECT_NE(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
}

// The client's own cap, for a server whose listing understates a file.
TEST_F(RetornoTeste, DownloadPassaDoLimiteEInterrompido) {
  Coloca("separacao", "grande.txt", QStringList(100, LinhaSeparacao("100001", "2")));
  TConfigFtp config = motor->ConfigFtp();
  config.TamanhoMaximo = 1000;
  const std::unique_ptr<IClienteFtp> ftp = NovoClienteFtp();
  ftp->Conecta(config);
  ftp->MudaPasta("separacao");
  const QString local = CaminhoNaHome("grande.txt");
  try {
    ftp->Baixa("grande.txt", local);
    ADD_FAILURE() << "baixou";
  } catch (const EErroFtp& e) {
    EXPECT_TRUE(e.Mensagem().contains("[Armazem] TamanhoMaximoArquivo")) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(QFile::exists(local));
}

namespace {
struct TCasoPasta {
  const char* nome;
  const char* arquivoNoLugar;  // relative to the home folder
  const char* pasta;           // the folder the message names
};

class PastaLocalOcupada : public RetornoTeste, public ::testing::WithParamInterface<TCasoPasta> {};
}  // namespace

// A file where a local folder must be: the run says which folder and why,
// before it connects, and reads nothing.
TEST_P(PastaLocalOcupada, LeituraNaoComecaENomeiaAPasta) {
  const TCasoPasta& caso = GetParam();
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  QDir().mkpath(QFileInfo(CaminhoNaHome(caso.arquivoNoLugar)).path());
  QFile ocupa(CaminhoNaHome(caso.arquivoNoLugar));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  ConsultaPedidos();
  const QString texto = "Não foi possível usar a pasta local " + CaminhoNaHome(caso.pasta) +
                        " (há um arquivo no lugar de " + CaminhoNaHome(caso.arquivoNoLugar) +
                        "); nada foi lido nem enviado.";
  EXPECT_TRUE(Textos().contains(texto)) << Textos().join('\n').toStdString();
  bool registrado = false;
  for (const QString& l : LinhasLog()) registrado = registrado || (l.contains("|E|") && l.contains(texto));
  EXPECT_TRUE(registrado);
  EXPECT_TRUE(sim->Arquivos("separacao").contains("separacao_100002.txt"));
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_NE(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
}

INSTANTIATE_TEST_SUITE_P(Tabela, PastaLocalOcupada,
                         ::testing::Values(TCasoPasta{"Retorno", "Retorno", "Retorno/Pedidos/"},
                                           TCasoPasta{"RetornoPedidos", "Retorno/Pedidos", "Retorno/Pedidos/"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RetornoTeste, EnvioNaoComecaSemAPastaEnviados) {
  QDir().mkpath(CaminhoNaHome("Gerados/Cancelados"));
  QFile gerado(CaminhoNaHome("Gerados/Cancelados/cancelamentopedido_100001.txt"));
  ASSERT_TRUE(gerado.open(QIODevice::WriteOnly));
  gerado.write("x\r\n");
  gerado.close();
  QFile ocupa(CaminhoNaHome("Enviados"));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  TNelClientDataSet lista;
  motor->CarregarArquivos(lista, tpAPedidoCancelado);
  ASSERT_EQ(lista.RecordCount(), 1);
  lista.First();
  lista.Edit();
  lista.FieldByName("SELECIONAR").SetAsString("S");
  lista.Post();
  EXPECT_FALSE(TArmazemPaginas::EnviaMarcados(*motor, lista, tpAPedidoCancelado).Ok());
  EXPECT_EQ(Conexoes(*sim), 0);
  EXPECT_TRUE(sim->Arquivos("envio/pedidoscancelados").isEmpty());
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Cancelados/cancelamentopedido_100001.txt")));
  ASSERT_EQ(Textos().size(), 1);
  EXPECT_TRUE(Textos()[0].startsWith("Não foi possível usar a pasta local " + CaminhoNaHome("Enviados/Cancelados")))
      << Textos()[0].toStdString();
}
