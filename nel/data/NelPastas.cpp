#include "NelPastas.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Pasta() {
  static QString pasta;
  return pasta;
}
QString ComBarra(QString p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }
}  // namespace

QString PastaHome() {
  if (Pasta().isEmpty()) {
    const QString env = qEnvironmentVariable("NELEDI_HOME");
    if (!env.isEmpty()) return ComBarra(QDir(env).absolutePath());
    if (QCoreApplication::instance()) return ComBarra(QCoreApplication::applicationDirPath());
    return ComBarra(QDir::currentPath());
  }
  return Pasta();
}

void DefinePastaHome(const QString& pasta) {
  Pasta() = pasta.isEmpty() ? QString() : ComBarra(QDir(pasta).absolutePath());
}

QString CaminhoNaHome(const QString& relativo) { return PastaHome() + relativo; }
