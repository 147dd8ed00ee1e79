/*
 * Works out the home folder on each call: the folder set by DefinePastaHome wins, then
 * NELEDI_HOME, then the executable's folder, or the current directory while no application object
 * exists.
 */
#include "NelPastas.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& Pasta() {
  static QString pasta;
  return pasta;
}
// The platform's form, always ending in its separator.
QString ComSeparador(const QString& pasta) {
  const QString nativa = QDir::toNativeSeparators(pasta);
  // A root such as "/" already ends in the separator and gets no second one.
  return nativa.endsWith(QDir::separator()) ? nativa : nativa + QDir::separator();
}
}  // namespace

QString PastaHome() {
  if (Pasta().isEmpty()) {
    const QString env = qEnvironmentVariable("NELEDI_HOME");
    if (!env.isEmpty()) return ComSeparador(QDir(env).absolutePath());
    if (QCoreApplication::instance()) return ComSeparador(QCoreApplication::applicationDirPath());
    return ComSeparador(QDir::currentPath());
  }
  return Pasta();
}

void DefinePastaHome(const QString& pasta) {
  // An empty path drops the override.
  Pasta() = pasta.isEmpty() ? QString() : ComSeparador(QDir(pasta).absolutePath());
}

QString CaminhoNaHome(const QString& relativo) { return PastaHome() + QDir::toNativeSeparators(relativo); }
