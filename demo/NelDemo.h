#pragma once
// The demo ERP: an embedded Firebird database with the ERP's tables and seed
// rows, and an EDI.ini that points at it.
#include <QString>

struct TOpcoesDemo {
  int Pedidos = 0;  // extra generated orders (with items) for benchmarks
};

// Creates DIR/ERP.FDB and DIR/EDI.ini; raises ENelErro on failure.
// Returns a short description of what was made.
QString CriaBaseDemo(const QString& pasta, const TOpcoesDemo& opcoes = {});
