#pragma once
// The EDI.ini of the demo home.
#include <QString>

// The [Banco] keys of the embedded Firebird file `base`.
QString BancoIniFirebird(const QString& base);
// The [Banco] keys of a PostgreSQL database; the password stored protected.
QString BancoIniPostgres(const QString& host, int porta, const QString& base, const QString& usuario,
                         const QString& senha);

// Writes `arquivo` (whole, then renamed into place) with the [Banco] keys
// `banco` and the demo folder `pasta`. Raises ENelErro when it cannot be written.
void GravaIniDemo(const QString& arquivo, const QString& banco, const QString& pasta);

// Writes DIR/EDI.ini, keeping an earlier one as EDI.ini.bak; returns the note
// to show about that copy (empty when there was none).
QString InstalaIniDemo(const QString& dir, const QString& banco);
