// FTPS ([FTP] TLS): the server's certificate is verified against the
// configured authority, a plain server is never used in the clear when TLS
// was asked for, and an unknown mode is refused before any connection.
#include <QTemporaryDir>

#include "ArmazemTeste.h"
#include "NelExcecao.h"
#include "SimuladorArmazem.h"

namespace {
QString ErroAoConectar(const TConfigFtp& config) {
  auto ftp = NovoClienteFtp();
  try {
    ftp->Conecta(config);
    ftp->MudaPasta(QStringLiteral("envio/pedidos"));
  } catch (const ENelErro& e) {
    return e.Mensagem();
  }
  return QString();
}
}  // namespace

TEST_F(ArmazemTeste, FtpsVerificaOCertificadoDoServidor) {
  QTemporaryDir certificados;
  const TSimuladorArmazem sim(motor->FFTPUsuario, motor->FFTPSenha,
                              {"--tls", "explicito", "--certificados", certificados.path()});
  ASSERT_GT(sim.Porta, 0);
  motor->FFTPPorta = sim.Porta;
  motor->FFTPTls = QStringLiteral("explicito");
  motor->FFTPCertificadoCA = certificados.filePath("ca.pem");
  EXPECT_EQ(ErroAoConectar(motor->ConfigFtp()), QString());

  motor->FFTPCertificadoCA.clear();  // the system's authorities do not know the test CA
  const QString erro = ErroAoConectar(motor->ConfigFtp());
  EXPECT_TRUE(erro.contains("certificate", Qt::CaseInsensitive)) << erro.toStdString();
  EXPECT_FALSE(erro.contains(motor->FFTPSenha));
}

TEST_F(ArmazemTeste, FtpsPedidoAUmServidorSemTlsOuModoDesconhecidoNaoConecta) {
  const TSimuladorArmazem sim(motor->FFTPUsuario, motor->FFTPSenha);
  motor->FFTPPorta = sim.Porta;
  motor->FFTPTls = QStringLiteral("explicito");
  EXPECT_FALSE(ErroAoConectar(motor->ConfigFtp()).isEmpty());  // never falls back to the clear
  motor->FFTPTls = QStringLiteral("talvez");
  EXPECT_EQ(ErroAoConectar(motor->ConfigFtp()),
            "Valor inválido em [FTP] TLS: \"talvez\" (nao, explicito ou implicito).");
  motor->FFTPTls = QStringLiteral("nao");
  EXPECT_EQ(ErroAoConectar(motor->ConfigFtp()), QString());
}
