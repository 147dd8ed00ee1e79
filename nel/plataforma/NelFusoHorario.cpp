/*
 * Sets TZ at most once per process, through a static initializer, leaving an existing value alone.
 */
#include "NelFusoHorario.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

void FixaFusoHorario() {
#if defined(Q_OS_LINUX)
  static const bool fixado = [] {
    if (!qEnvironmentVariableIsSet("TZ")) {
      qputenv("TZ", ":/etc/localtime");
      tzset();
    }
    return true;
  }();
  (void)fixado;
#endif
}
