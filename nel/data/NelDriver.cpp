/*
 * Keeps a table of driver factories by id, guarded by a mutex, and makes connections from it.
 */
#include "NelDriver.h"

#include <QHash>
#include <mutex>

#include "NelFusoHorario.h"
#include "NelMensagensDB.h"

namespace {
// Connections are made from background jobs too.
std::mutex gTravaDrivers;

QHash<QString, TNelFabricaDriver>& Drivers() {
  static QHash<QString, TNelFabricaDriver> drivers;
  return drivers;
}
}  // namespace

void RegistraDriver(const QString& driverId, TNelFabricaDriver fabrica) {
  const std::lock_guard<std::mutex> trava(gTravaDrivers);
  Drivers().insert(driverId, std::move(fabrica));
}

std::unique_ptr<TNelConexaoDriver> CriaConexaoDriver(const QString& driverId) {
  FixaFusoHorario();
  if (driverId.isEmpty()) throw EDatabaseError(MsgSemDriver());
  TNelFabricaDriver fabrica;
  {
    const std::lock_guard<std::mutex> trava(gTravaDrivers);
    // The factory is copied so that it runs outside the lock, where it may itself register
    // drivers. An unknown id yields an empty function, caught below.
    fabrica = Drivers().value(driverId);
  }
  if (!fabrica) throw EDatabaseError(MsgDriverDesconhecido(driverId));
  return fabrica(driverId);
}
