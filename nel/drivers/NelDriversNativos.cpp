#include "NelDriversNativos.h"

#include "NelDriver.h"
#include "fb/NelFbConexao.h"
#include "odbc/NelOdbcConexao.h"

void RegistraDriversNativos() {
  RegistraDriver(QStringLiteral("FB"), [](const QString&) { return std::make_unique<TNelFbConexao>(); });
  // Oracle and PostgreSQL share one ODBC driver; only the connection text differs.
  const TNelFabricaDriver odbc = [](const QString& driverId) { return std::make_unique<TNelOdbcConexao>(driverId); };
  RegistraDriver(QStringLiteral("Ora"), odbc);
  RegistraDriver(QStringLiteral("PG"), odbc);
}
