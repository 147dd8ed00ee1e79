/*
 * Checks how the Pier8 settings are loaded from EDI.ini. Each test opens a TPastaTeste folder,
 * writes the INI there when the case needs one, calls CarregaConfigPier8 and compares the returned
 * TConfigPier8. The first two tests also fix the clock, because the name of the log file and the
 * time on its lines come from it, and compare the whole log with kLinhasLog.
 */
#include <gtest/gtest.h>

#include "NelExcecao.h"
#include "NelRelogio.h"
#include "NelSegredo.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
#include "untPier8Config.h"

namespace {
const QByteArray kLinhasLog =
    "10:00:00|DadosINI|I|Iniciando a busca dos dados do INI.|\r\n"
    "10:00:00|DadosINI|I|Termino da busca dos dados do INI.|\r\n";
}

TEST(CarregaConfigPier8, ReadsSectionWithProtectedSecretsAndLogsTwoLines) {
  TPastaTeste home;
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)); });
  // The protected key and the plain token sit side by side, so both forms must load. The section
  // is spelled [pier8] here and [Pier8] below, and the name token is in lower case.
  home.EscreveArquivo("EDI.ini", ("[Banco]\nSenha=x\n[pier8]\nAPIKey=" + ProtegeSegredo("chave-secreta") +
                                  "\ntoken=tok-claro\nAlmoxarifado=ALM 1\nClientePier=CLI\n"
                                  "URL=https://127.0.0.1:8443/\nCertificadoCA=ca/teste.pem\nTempoLimite=12\n")
                                     .toUtf8());
  const TConfigPier8 cfg = CarregaConfigPier8();
  EXPECT_EQ(cfg.APIKey, "chave-secreta");
  EXPECT_EQ(cfg.Token, "tok-claro");
  EXPECT_EQ(cfg.Almoxarifado, "ALM 1");
  EXPECT_EQ(cfg.ClientePier, "CLI");
  // The final slash of the INI value is gone; the addresses below append "/api/..." to this text.
  EXPECT_EQ(cfg.URL, "https://127.0.0.1:8443");
  // A relative certificate path is resolved against the test folder.
  EXPECT_EQ(cfg.CertificadoCA, home.Caminho("ca/teste.pem"));
  EXPECT_EQ(cfg.TempoLimite, 12);
  EXPECT_EQ(cfg.EnderecoPedido(), "https://127.0.0.1:8443/api/v2/ws/processaPedido.php?wsdl");
  EXPECT_EQ(cfg.AcaoPedido(), "https://127.0.0.1:8443/api/v2/ws/processaPedido");
  EXPECT_EQ(cfg.EnderecoXml(), "https://127.0.0.1:8443/api/v2/ws/processaXml.php?wsdl");
  EXPECT_EQ(cfg.AcaoXml(), "https://127.0.0.1:8443/api/v2/ws/processaXml");
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), kLinhasLog);
}

TEST(CarregaConfigPier8, MissingFileReadsEmptyAndBrokenSecretStillLogsTheEnd) {
  TPastaTeste home;
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0)); });
  const TConfigPier8 vazio = CarregaConfigPier8();
  EXPECT_TRUE(vazio.APIKey.isEmpty() && vazio.Token.isEmpty() && vazio.URL.isEmpty() && vazio.CertificadoCA.isEmpty());
  // Drops the first load's lines, so the last check sees those of the second load alone.
  QFile::remove(home.Caminho("Log/NelEDI_261215.log"));

  QString protegido = ProtegeSegredo("segredo-original");
  protegido.chop(4);
  protegido += "AAAA";
  home.EscreveArquivo("EDI.ini", ("[Pier8]\nToken=" + protegido + "\n").toUtf8());
  try {
    CarregaConfigPier8();
    FAIL() << "a token that cannot be opened must be reported";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().contains("Token")) << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().contains(protegido));
  }
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"), kLinhasLog);
}

TEST(CarregaConfigPier8, TimeLimitDefaultsToSixtySeconds) {
  TPastaTeste home;
  // Empty, non-numeric, zero and negative values all fall back to 60.
  for (const char* valor : {"", "abc", "0", "-5"}) {
    home.EscreveArquivo("EDI.ini", QByteArray("[Pier8]\nTempoLimite=") + valor + "\n");
    EXPECT_EQ(CarregaConfigPier8().TempoLimite, 60) << valor;
  }
}
