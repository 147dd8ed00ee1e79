#pragma once
// The demo ERP: an embedded Firebird database (or a PostgreSQL one) with the
// ERP's tables and seed rows, and an EDI.ini that points at it.
#include <QString>
#include <QStringList>

struct TOpcoesDemo {
  int Pedidos = 0;  // extra generated orders (with items) for benchmarks
  // Empty: the embedded Firebird file DIR/ERP.FDB. Otherwise an existing,
  // empty PostgreSQL database: postgresql://user[:password]@host[:port]/base.
  QString Servidor;
};

// Where the demo expects the Pier8 simulator (tools/pier8-sim): this port on
// 127.0.0.1, with its test CA kept in DIR/pier8 (ca.pem).
constexpr int kPortaPier8Demo = 18443;
inline constexpr const char* kPastaPier8Demo = "pier8";

// The company suffixes of the demo and every table of the ERP it creates.
QStringList EmpresasDemo();
QStringList TabelasDemo();

// Creates DIR/ERP.FDB (or the tables on the server) and DIR/EDI.ini; raises ENelErro on failure.
// Returns a short description of what was made.
QString CriaBaseDemo(const QString& pasta, const TOpcoesDemo& opcoes = {});
