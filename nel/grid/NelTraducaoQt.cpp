/*
 * Installs Qt's own Portuguese texts at most once per run, whatever the number of calls.
 */
#include "NelTraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

bool InstalaTraducaoQt() {
  static QTranslator* traducao = nullptr;
  if (traducao) return true;
  auto novo = std::make_unique<QTranslator>();
  if (!novo->load(LocalEstacao(), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  // installTranslator takes no ownership, so the object is kept for the whole run. A failed load
  // leaves the pointer null, and a later call tries again.
  traducao = novo.release();
  QCoreApplication::installTranslator(traducao);
  return true;
}
