/*
 * Reads and writes one stored user name through a settings object built on each call.
 */
#include "NelUsuarioErp.h"

#include <QSettings>

namespace {
QSettings ParametrosVenda() {
  // QSettings can be neither copied nor moved; returning the temporary builds it in place.
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Venda"),
                   QStringLiteral("Parametros"));
}
}  // namespace

QString UsuarioErp() { return ParametrosVenda().value(QStringLiteral("Usuario")).toString(); }

void GravaUsuarioErp(const QString& sUsuario) {
  auto parametros = ParametrosVenda();
  parametros.setValue(QStringLiteral("Usuario"), sUsuario);
  parametros.sync();
}
