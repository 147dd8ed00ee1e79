/*
 * Turns the Pier8 section of an INI file into a TConfigPier8 and derives the service addresses
 * from it. CarregaConfigPier8 cleans the values as it reads them: the base URL loses its final
 * slashes and a relative CA path becomes absolute. The address methods only append fixed paths, so
 * they rely on that trimmed URL.
 */
#include "untPier8Config.h"

#include <QDir>

#include "NelIniFile.h"
#include "NelPastas.h"
#include "untFuncoes.h"

namespace {
const QString kSecao = QStringLiteral("Pier8");
const QString kTituloLog = QStringLiteral("DadosINI");

// A base written with a trailing "/" would give "//api/..." in every address.
QString SemBarraFinal(QString url) {
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  return url;
}
}  // namespace

QString TConfigPier8::EnderecoPedido() const { return URL + QStringLiteral("/api/v2/ws/processaPedido.php?wsdl"); }
QString TConfigPier8::AcaoPedido() const { return URL + QStringLiteral("/api/v2/ws/processaPedido"); }
QString TConfigPier8::EnderecoXml() const { return URL + QStringLiteral("/api/v2/ws/processaXml.php?wsdl"); }
QString TConfigPier8::AcaoXml() const { return URL + QStringLiteral("/api/v2/ws/processaXml"); }

TConfigPier8 CarregaConfigPier8(const QString& sCaminhoIni) {
  RegistraLog(QStringLiteral("Iniciando a busca dos dados do INI."), kTituloLog, QStringLiteral("I"));
  struct TFimLeitura {
    ~TFimLeitura() {
      RegistraLog(QStringLiteral("Termino da busca dos dados do INI."), kTituloLog, QStringLiteral("I"));
    }
  };
  TConfigPier8 config;
  {
    // Declared before ini, so it is destroyed after it: the closing line is logged once reading is
    // over, even when ReadSegredo throws.
    TFimLeitura fim;
    const TNelIniFile ini(sCaminhoIni.isEmpty() ? CaminhoEDIIni() : sCaminhoIni);
    config.APIKey = ini.ReadSegredo(kSecao, QStringLiteral("APIKey"));
    config.Token = ini.ReadSegredo(kSecao, QStringLiteral("Token"));
    config.Almoxarifado = ini.ReadString(kSecao, QStringLiteral("Almoxarifado"));
    config.ClientePier = ini.ReadString(kSecao, QStringLiteral("ClientePier"));
    config.URL = SemBarraFinal(ini.ReadString(kSecao, QStringLiteral("URL")));
    config.CertificadoCA = ini.ReadString(kSecao, QStringLiteral("CertificadoCA"));
    // Missing, not a number or not positive: the default.
    const long segundos = ini.ReadString(kSecao, QStringLiteral("TempoLimite")).toLong();
    // toLong gives 0 for an empty or non-numeric text, so "abc" leaves the 60 set in the struct,
    // while "90" replaces it.
    if (segundos > 0) config.TempoLimite = segundos;
    // A relative CA file lives in the home folder, beside EDI.ini.
    if (!config.CertificadoCA.isEmpty() && QDir::isRelativePath(config.CertificadoCA))
      config.CertificadoCA = CaminhoNaHome(config.CertificadoCA);
  }
  return config;
}
