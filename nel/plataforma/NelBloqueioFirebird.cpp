#include "NelBloqueioFirebird.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <unistd.h>

#include <QDir>
#include <QFile>

void PreparaBloqueioFirebird() {
  if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
  if (access("/tmp/firebird", W_OK | X_OK) == 0) return;
  // One folder per user: another user's would not be writable either.
  const QString pasta = QDir::tempPath() + QStringLiteral("/neledi-firebird-%1").arg(getuid());
  QDir().mkpath(pasta);
  qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}
#else
// Windows keeps the engine's locks in a folder every user may write.
void PreparaBloqueioFirebird() {}
#endif
