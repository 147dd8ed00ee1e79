#pragma once
// The demo ERP on PostgreSQL: the same schema and seed as the Firebird demo,
// run through the program's own ODBC driver in one transaction, in an
// existing database that the server's administrator created.
#include <QString>

#include "NelDemo.h"

struct TServidorDemo {
  QString Host;
  int Porta = 0;  // 0: the driver's default
  QString Base, Usuario, Senha;
};

// postgresql://user[:password]@host[:port]/base; without a password in the
// address, PGPASSWORD's. ENelErro when the address is not of that form.
TServidorDemo LeEnderecoPostgres(const QString& endereco);

// The schema in PostgreSQL's words: Firebird's text BLOB is a TEXT.
QString SchemaPostgres(const QString& schema);

// Creates the tables and rows, then DIR/EDI.ini (Banco=POSTGRESQL).
QString CriaBaseDemoPostgres(const QString& dir, const TOpcoesDemo& opcoes);
