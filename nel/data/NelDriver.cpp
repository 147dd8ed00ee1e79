#include "NelDriver.h"

#include "NelFusoHorario.h"
#include "fb/NelFbConexao.h"
#include "odbc/NelOdbcConexao.h"

std::unique_ptr<TNelConexaoDriver> CriaConexaoDriver(const QString& driverId) {
  FixaFusoHorario();
  if (driverId == QLatin1String("FB")) return std::make_unique<TNelFbConexao>();
  // Oracle and PostgreSQL share one ODBC driver; only the connection text differs.
  if (driverId == QLatin1String("Ora") || driverId == QLatin1String("PG"))
    return std::make_unique<TNelOdbcConexao>(driverId);
  if (driverId.isEmpty()) throw EDatabaseError(QStringLiteral("Nenhum driver de banco de dados definido."));
  throw EDatabaseError(QStringLiteral("Driver de banco de dados desconhecido: \"%1\".").arg(driverId));
}
