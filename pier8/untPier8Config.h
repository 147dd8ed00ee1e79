#pragma once
// Settings of the Pier8 fulfilment service, section "Pier8" of EDI.ini.
#include <QString>

struct TConfigPier8 {
  QString APIKey;         // secret: may be stored protected
  QString Token;          // secret: may be stored protected
  QString Almoxarifado;   // JSON member "almoxarifado"
  QString ClientePier;    // JSON member "cliente_pier"
  QString URL;            // base address, scheme and host: https://host:port, no trailing "/"
  QString CertificadoCA;  // optional CA file for a service behind a private authority
  long TempoLimite = 60;  // seconds for one request to the service

  // The four endpoint and action addresses (base + path).
  QString EnderecoPedido() const;
  QString AcaoPedido() const;
  QString EnderecoXml() const;
  QString AcaoXml() const;
};

// Reads section "Pier8" of the given INI file (EDI.ini of the home folder by
// default), logging the start and the end of the reading ("DadosINI"). The end
// is logged also when reading fails; the failure (a protected value that cannot
// be opened) then goes on to the caller, naming the key and never its value.
TConfigPier8 CarregaConfigPier8(const QString& sCaminhoIni = QString());
