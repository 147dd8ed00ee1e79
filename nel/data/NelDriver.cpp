#include "NelDriver.h"

#include "fb/NelFbConexao.h"

std::unique_ptr<TNelConexaoDriver> CriaConexaoDriver(const QString& driverId) {
  if (driverId == QLatin1String("FB")) return std::make_unique<TNelFbConexao>();
  if (driverId == QLatin1String("Ora"))
    throw EDatabaseError(QStringLiteral("O driver Oracle (\"Ora\") não está disponível nesta versão."));
  if (driverId == QLatin1String("PG"))
    throw EDatabaseError(QStringLiteral("O driver PostgreSQL (\"PG\") não está disponível nesta versão."));
  if (driverId.isEmpty()) throw EDatabaseError(QStringLiteral("Nenhum driver de banco de dados definido."));
  throw EDatabaseError(QStringLiteral("Driver de banco de dados desconhecido: \"%1\".").arg(driverId));
}
