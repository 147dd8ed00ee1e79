// FTPS ([FTP] TLS): transfers over TLS, the server's certificate verified
// against the configured authority, a plain server never used in the clear
// when TLS was asked for, and an unknown mode refused before any connection.
#include <QFile>
#include <QTemporaryDir>

#include "ArmazemTeste.h"
#include "MudaConfigArmazem.h"
#include "NelExcecao.h"
#include "SimuladorArmazem.h"

namespace {
// Logs in, changes folder and, when asked, uploads a file, lists the folder
// and downloads the file back; the error's text, or empty.
QString ErroNoServidor(const TConfigFtp& config, bool transfere = false) {
  QTemporaryDir local;
  auto ftp = NovoClienteFtp();
  try {
    ftp->Conecta(config);
    ftp->MudaPasta(QStringLiteral("envio/pedidos"));
    if (!transfere) return QString();
    QFile arquivo(local.filePath("100001.txt"));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write("pedido\r\n") != 8) return "sem arquivo local";
    arquivo.close();
    ftp->Envia(arquivo.fileName(), QStringLiteral("100001.txt"));
    if (ftp->Lista() != QStringList{"100001.txt"}) return "listagem: " + ftp->Lista().join(',');
    ftp->Baixa("100001.txt", local.filePath("de-volta.txt"));
    QFile volta(local.filePath("de-volta.txt"));
    if (!volta.open(QIODevice::ReadOnly) || volta.readAll() != "pedido\r\n") return "conteúdo diferente";
  } catch (const ENelErro& e) {
    return e.Mensagem();
  }
  return QString();
}
}  // namespace

TEST_F(ArmazemTeste, FtpsTransfereComOCertificadoVerificado) {
  QTemporaryDir certificados;
  const TSimuladorArmazem sim(motor->Config().FTPUsuario, motor->Config().FTPSenha,
                              {"--tls", "explicito", "--certificados", certificados.path()});
  ASSERT_GT(sim.Porta, 0);
  MudaConfig(*motor, [&](TConfigArmazem& c) {
    c.FTPPorta = sim.Porta;
    c.FTPTls = QStringLiteral("explicito");
    c.FTPCertificadoCA = certificados.filePath("ca.pem");
  });
  EXPECT_EQ(ErroNoServidor(motor->ConfigFtp(), true), QString());

  // The system's authorities do not know the test CA.
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPCertificadoCA.clear(); });
  const QString erro = ErroNoServidor(motor->ConfigFtp());
  EXPECT_TRUE(erro.contains("certificate", Qt::CaseInsensitive)) << erro.toStdString();
  EXPECT_FALSE(erro.contains(motor->Config().FTPSenha));
}

TEST_F(ArmazemTeste, FtpsPedidoAUmServidorSemTlsOuModoDesconhecidoNaoConecta) {
  const TSimuladorArmazem sim(motor->Config().FTPUsuario, motor->Config().FTPSenha);
  MudaConfig(*motor, [&](TConfigArmazem& c) {
    c.FTPPorta = sim.Porta;
    c.FTPTls = QStringLiteral("explicito");
  });
  EXPECT_FALSE(ErroNoServidor(motor->ConfigFtp()).isEmpty());  // never falls back to the clear
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPTls = QStringLiteral("talvez"); });
  EXPECT_EQ(ErroNoServidor(motor->ConfigFtp()),
            "Valor inválido em [FTP] TLS: \"talvez\" (nao, explicito ou implicito).");
  MudaConfig(*motor, [](TConfigArmazem& c) { c.FTPTls = QStringLiteral("nao"); });
  EXPECT_EQ(ErroNoServidor(motor->ConfigFtp()), QString());
}
