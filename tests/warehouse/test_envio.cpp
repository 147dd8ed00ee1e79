// Sending the generated files to a real FTP server (the operator simulator).
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include "ArmazemTeste.h"
#include "NelDialogos.h"
#include "NelPastas.h"
#include "SimuladorArmazem.h"

namespace {
class EnvioTeste : public ArmazemTeste {
 protected:
  void SetUp() override {
    ArmazemTeste::SetUp();
    dialogos = std::make_shared<TNelDialogosRoteiro>();
    DefineDialogos(dialogos);
  }
  void TearDown() override {
    DefineDialogos(nullptr);
    ArmazemTeste::TearDown();
  }
  std::unique_ptr<TSimuladorArmazem> Simulador(const QStringList& opcoes = {}) {
    auto sim = std::make_unique<TSimuladorArmazem>(motor->FFTPUsuario, motor->FFTPSenha, opcoes);
    motor->FFTPPorta = sim->Porta;
    return sim;
  }
  void Gera(const QString& pasta, const QString& nome) {
    QDir().mkpath(CaminhoNaHome(pasta));
    QFile f(CaminhoNaHome(pasta + "/" + nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo de " + nome.toLatin1() + "\r\n");
  }
  QStringList Locais(const QString& pasta) const {
    return QDir(CaminhoNaHome(pasta)).entryList(QDir::Files, QDir::Name);
  }
  QString Status(const QString& pedido) {
    return LeConfirmado("SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '" + pedido + "'");
  }
  std::shared_ptr<TNelDialogosRoteiro> dialogos;
  TNelClientDataSet lista;
};
}  // namespace

TEST_F(EnvioTeste, TresPedidosOSegundoFalhaOsOutrosSaoEnviadosMarcadosEMovidos) {
  const auto sim = Simulador({"--falha-envio", "100002.txt"});
  for (const char* n : {"100001.txt", "100002.txt", "100003.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  ASSERT_EQ(lista.RecordCount(), 3);
  EXPECT_TRUE(lista.FieldByName("TAMANHO").AsString().endsWith("KB"));
  Marca(lista, "NOME", {"100001.txt", "100002.txt", "100003.txt"});

  EXPECT_TRUE(motor->EnviarArquivos(&lista, tpAPedidos));

  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_NE(Status("100002"), "ENVIADO");
  EXPECT_EQ(Status("100003"), "ENVIADO");
  EXPECT_TRUE(dialogos->Textos().contains("Não foi possível enviar o arquivo 100002.txt para o FTP."));
  EXPECT_EQ(lista.RecordCount(), 1);  // the list was reloaded
  ASSERT_EQ(motor->FArquivosEnviados.size(), 3);
  EXPECT_TRUE(motor->FArquivosEnviados[0].Enviado);
  EXPECT_FALSE(motor->FArquivosEnviados[1].Enviado);
  EXPECT_TRUE(motor->FArquivosEnviados[1].Motivo.contains("550")) << motor->FArquivosEnviados[1].Motivo.toStdString();
  const QStringList log = LinhasLog();
  EXPECT_TRUE(log.contains("Pedidos|I|Arquivo 100001.txt enviado para o FTP.|"));
  EXPECT_TRUE(log.contains("Pedidos|I|Arquivo 100003.txt movido para pasta enviados|"));
  EXPECT_TRUE(log.contains("Pedidos|E|Não foi possível enviar o arquivo 100002.txt para o FTP.|"));

  // Run again: the failed file alone goes, nothing is sent twice.
  const auto sim2 = Simulador();
  Marca(lista, "NOME", {"100002.txt"});
  EXPECT_TRUE(motor->EnviarArquivos(&lista, tpAPedidos));
  EXPECT_EQ(sim2->Arquivos("envio/pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Status("100002"), "ENVIADO");
}

TEST_F(EnvioTeste, CancelamentoMarcaOPedidoEArquivoIgualEmEnviadosESubstituido) {
  const auto sim = Simulador();
  Gera("Enviados/Cancelados", "cancelamentopedido_100004.txt");
  QFile::resize(CaminhoNaHome("Enviados/Cancelados/cancelamentopedido_100004.txt"), 1);
  Gera("Gerados/Cancelados", "cancelamentopedido_100004.txt");
  motor->CarregarArquivos(lista, tpAPedidoCancelado);
  Marca(lista, "NOME", {"cancelamentopedido_100004.txt"});
  EXPECT_TRUE(motor->EnviarArquivos(&lista, tpAPedidoCancelado));
  EXPECT_EQ(sim->Arquivos("envio/pedidoscancelados"), QStringList({"cancelamentopedido_100004.txt"}));
  EXPECT_GT(QFileInfo(CaminhoNaHome("Enviados/Cancelados/cancelamentopedido_100004.txt")).size(), 1);
  EXPECT_EQ(Status("100004"), "ENVIADO");
}

TEST_F(EnvioTeste, NadaMarcadoNaoConectaEListaVaziaFalha) {
  motor->FFTPPorta = 1;  // nothing listens: a connection attempt would fail
  Gera("Gerados/Notas", "NF_100001.txt");
  motor->CarregarArquivos(lista, tpANotas);
  EXPECT_TRUE(motor->EnviarArquivos(&lista, tpANotas));
  EXPECT_EQ(dialogos->Textos(), QStringList({"Nenhum registro selecionado."}));
  TNelClientDataSet vazia;
  motor->CarregarArquivos(vazia, tpANotaFiscalCompra);  // no such folder: empty, no message
  EXPECT_FALSE(motor->EnviarArquivos(&vazia, tpANotaFiscalCompra));
  EXPECT_EQ(dialogos->Textos().last(), "Nenhum registro encontrado para gerar o arquivo.");
}

TEST_F(EnvioTeste, LoginRecusadoNaoMostraNemRegistraASenha) {
  const auto sim = Simulador({"--recusa-login"});
  Gera("Gerados/Mercadorias", "mercadorias.txt");
  EXPECT_FALSE(motor->EnviarArquivos(nullptr, tpAMercadoria));
  ASSERT_EQ(dialogos->Textos().size(), 1);
  EXPECT_TRUE(dialogos->Textos()[0].startsWith("Não foi possível conectar no FTP. \r\n\r\n"));
  EXPECT_TRUE(LinhasLog().contains("Mercadoria|I|Fim do envio dos arquivos.|"));
  ASSERT_FALSE(motor->FFTPSenha.isEmpty());
  for (const QString& texto : dialogos->Textos() + LinhasLog()) EXPECT_FALSE(texto.contains(motor->FFTPSenha));
  EXPECT_EQ(Locais("Gerados/Mercadorias"), QStringList({"mercadorias.txt"}));
}

TEST_F(EnvioTeste, ServidorParadoEncerraOEnvioNoLimiteSemMarcarNada) {
  const auto sim = Simulador({"--trava"});
  motor->FFTPSemDadosSegundos = 2;
  Gera("Gerados/Pedidos", "100001.txt");
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt"});
  EXPECT_FALSE(motor->EnviarArquivos(&lista, tpAPedidos));
  EXPECT_TRUE(dialogos->Textos().contains("Não foi possível enviar o arquivo 100001.txt para o FTP."));
  EXPECT_NE(Status("100001"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100001.txt"}));
}

TEST_F(EnvioTeste, ArquivoEnviadoQueNaoFoiMovidoNaoSobeDeNovoMasUmRegeradoSobe) {
  auto sim = Simulador();
  for (const char* n : {"100001.txt", "100003.txt"}) Gera("Gerados/Pedidos", n);
  // A folder where each sent file should go: the moves fail (the folder itself is usable).
  for (const char* n : {"100001.txt", "100003.txt"})
    ASSERT_TRUE(QDir().mkpath(CaminhoNaHome("Enviados/Pedidos/") + n + "/bloqueio"));
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100003.txt"});
  EXPECT_FALSE(motor->EnviarArquivos(&lista, tpAPedidos));
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));

  for (const char* n : {"100001.txt", "100003.txt"})
    ASSERT_TRUE(QDir(CaminhoNaHome("Enviados/Pedidos/") + n).removeRecursively());
  QFile regerado(CaminhoNaHome("Gerados/Pedidos/100003.txt"));  // "Gravar" again: a new file
  ASSERT_TRUE(regerado.open(QIODevice::WriteOnly));
  regerado.write("conteudo novo\r\n");
  regerado.close();
  sim = Simulador();
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100003.txt"});
  EXPECT_TRUE(motor->EnviarArquivos(&lista, tpAPedidos));
  EXPECT_EQ(sim->Arquivos("envio/pedidos"), QStringList{"100003.txt"});  // 100001 not uploaded twice
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt", "100003.txt"}));
  EXPECT_TRUE(Locais("Gerados/Pedidos").isEmpty());
  EXPECT_TRUE(
      LinhasLog().contains("Pedidos|I|Arquivo 100001.txt já estava no FTP (enviado antes); não foi enviado de novo.|"));
}

namespace {
// The server keeps half of 100002.txt; its size is read by SIZE, or from the listing where SIZE is refused.
class EnvioCortado : public EnvioTeste, public ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(EnvioCortado, NaoEMarcadoNemMovidoEOOperadorVe) {
  QStringList opcoes{"--trunca-envio", "100002.txt"};
  if (GetParam()) opcoes << "--sem-size";
  const auto sim = Simulador(opcoes);
  for (const char* n : {"100001.txt", "100002.txt"}) Gera("Gerados/Pedidos", n);
  motor->CarregarArquivos(lista, tpAPedidos);
  Marca(lista, "NOME", {"100001.txt", "100002.txt"});

  EXPECT_FALSE(motor->EnviarArquivos(&lista, tpAPedidos));

  EXPECT_EQ(Status("100001"), "ENVIADO");
  EXPECT_NE(Status("100002"), "ENVIADO");
  EXPECT_EQ(Locais("Gerados/Pedidos"), QStringList({"100002.txt"}));
  EXPECT_EQ(Locais("Enviados/Pedidos"), QStringList({"100001.txt"}));
  const QString aviso = "Não foi possível confirmar o envio do arquivo 100002.txt (tamanho remoto diferente).";
  EXPECT_TRUE(dialogos->Textos().contains(aviso));
  const QStringList log = LinhasLog();
  EXPECT_TRUE(log.contains("Pedidos|E|" + aviso + "|"));
  EXPECT_FALSE(log.contains("Pedidos|I|Arquivo 100002.txt enviado para o FTP.|"));
  ASSERT_EQ(motor->FArquivosEnviados.size(), 2);
  EXPECT_EQ(motor->FArquivosEnviados[1].Motivo, aviso);
}

INSTANTIATE_TEST_SUITE_P(TamanhoRemoto, EnvioCortado, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "PelaListagem" : "PeloSize"); });

TEST_F(EnvioTeste, MercadoriasCortadasFicamEmGerados) {
  const auto sim = Simulador({"--trunca-envio", "mercadorias.txt"});
  Gera("Gerados/Mercadorias", "mercadorias.txt");
  EXPECT_FALSE(motor->EnviarArquivos(nullptr, tpAMercadoria));
  EXPECT_EQ(Locais("Gerados/Mercadorias"), QStringList({"mercadorias.txt"}));
  EXPECT_EQ(dialogos->Textos(),
            QStringList({"Não foi possível confirmar o envio do arquivo mercadorias.txt (tamanho remoto diferente)."}));
}

TEST(ListagemFtp, NomesDosFormatosUnixEWindowsSemPastas) {
  const QByteArray listagem =
      "drwxr-xr-x   2 root root 4096 Dec 15 22:57 Lidos\r\n"
      "-rw-r--r--   1 root root    3 Dec 15 22:57 SEP 100001.txt\r\n"
      "-rw-r--r--   1 root root    3 Jan  1  2026 ../fora.txt\r\n"
      "12-15-26  10:00PM       <DIR>          Lidos\r\n"
      "12-15-26  10:00PM                  120 CONF_100002.TXT\r\n"
      "total 8\r\n";
  EXPECT_EQ(NomesDaListagem(listagem), QStringList({"SEP 100001.txt", "../fora.txt", "CONF_100002.TXT"}));
}

TEST(ListagemFtp, TamanhoHoraELinhasIlegiveis) {
  const TListagemFtp lista = LeListagem(
      "-rw-r--r--   1 root root  388 Jan  2  2026 separacao_1.txt\r\n"
      "12-15-26  10:05PM                  120 CONF_2.TXT\r\n"
      "?rw estranho separacao_3.txt\r\n"
      "total 8\r\n");
  ASSERT_EQ(lista.Arquivos.size(), 2);
  EXPECT_EQ(lista.Arquivos[0].Tamanho, 388);
  EXPECT_EQ(lista.Arquivos[0].Modificado, QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
  EXPECT_EQ(lista.Arquivos[1].Tamanho, 120);
  EXPECT_EQ(lista.Arquivos[1].Modificado, QDateTime(QDate(2026, 12, 15), QTime(22, 5)));
  EXPECT_EQ(lista.Ilegiveis, QStringList({"?rw estranho separacao_3.txt"}));

  const TListagemFtp mlsd = LeListagemMlsd(
      "type=cdir;modify=20261201000000; .\r\n"
      "type=dir;modify=20261201000000; Lidos\r\n"
      "type=file;size=72;modify=20261201140509; sep 1.txt\r\n"
      "type=file;modify=20261201140509; sem_tamanho.txt\r\n");
  ASSERT_EQ(mlsd.Arquivos.size(), 1);
  EXPECT_EQ(mlsd.Arquivos[0].Nome, "sep 1.txt");
  EXPECT_EQ(mlsd.Arquivos[0].Tamanho, 72);
  EXPECT_EQ(mlsd.Arquivos[0].Modificado, QDateTime(QDate(2026, 12, 1), QTime(14, 5, 9), QTimeZone::utc()));
  EXPECT_EQ(mlsd.Ilegiveis, QStringList({"type=file;modify=20261201140509; sem_tamanho.txt"}));
}
