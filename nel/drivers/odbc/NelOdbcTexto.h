#pragma once
// What the ODBC driver says to the driver manager and to the user: the
// connection string built from the connection's parameters, and the messages.
#include <QString>
#include <QStringList>

// The ODBC driver used when [Banco] DriverODBC is empty, per server kind.
QString DriverOdbcPadrao(const QString& driverId);

// The connection string for driverId ("Ora" or "PG") from the connection's
// "Name=Value" parameters. A value holding ";", "{", "}", "=" or outer blanks
// is braced, so a password or a name cannot add or change a keyword.
//   PG:  Driver={..};Server={host};Port={port};Database={base};Uid={..};Pwd={..};<fixed options>
//   Ora: Driver={..};Dbq={host[:port]/base, or base alone without a host};Uid={..};Pwd={..}
QString TextoConexaoOdbc(const QString& driverId, const QStringList& parametros);

// The value of "Name=" in the parameter list (name in any case), empty when absent.
QString ParametroConexao(const QStringList& parametros, const QString& nome);

// A connection that failed because the ODBC driver is not installed.
QString MsgDriverOdbcAusente(const QString& driverOdbc, const QString& detalhe);

// A PostgreSQL session the connection refuses: the server left
// standard_conforming_strings off (valor: what SHOW answered), the database's
// encoding says nothing about its characters (SQL_ASCII), or the driver is
// psqlODBC's ANSI build, which cannot read every type of the ERP.
QString MsgStringsNaoPadrao(const QString& valor);
QString MsgCodificacaoNaoSuportada(const QString& base, const QString& codificacao);
QString MsgDriverAnsi(const QString& driverOdbc);
// Whether the driver's file (SQL_DRIVER_NAME) is psqlODBC's ANSI build.
bool DriverPostgresAnsi(const QString& arquivoDriver);

// The cause of a lost connection the driver told only by a text of no
// class (its own text kept after it).
QString MsgConexaoFechadaNoServidor(const QString& detalhe);

// The identifiers a statement writes between double quotes (a doubled quote
// inside stands for one), outside its string literals and comments.
QStringList IdentificadoresCitados(const QString& sql);
// A result column's name from PostgreSQL as Firebird names it for the same
// statement: upper case, unless the statement quotes that very name.
QString NomeColunaComoFirebird(const QString& nome, const QStringList& citados);

// Oracle refuses a statement's final ";" (ORA-00911) but a PL/SQL block needs
// its "END;": the ";" goes unless the text ends with END;.
QString SemTerminadorOracle(const QString& sql);
