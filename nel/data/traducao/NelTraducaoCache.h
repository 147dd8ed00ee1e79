#pragma once
// The translation cache a query keeps across its opens and executions: the
// last untranslated text (FSQLOriginal) and its translation (FSQLAnterior).
//
// The query calls Traduz with its SQL text right before opening or executing,
// puts the result in its SQL lines, and then, on both paths (translated or
// taken from the cache), writes the SQL-log line when its connection's logging
// is on. Reopening without setting the text again feeds the translated text
// back in, and that is translated once more (not every step is neutral on its
// own output): callers set the text before every open or execution.
#include <QString>

#include "NelTraducao.h"

class TNelCacheTraducao {
 public:
  // The text for the server: the stored translation when sql and driver are
  // those translated last, otherwise the new translation, which is stored.
  // Errors of the translation propagate and leave the cache as it was.
  QString Traduz(const QString& sql, const QString& driver, const TColunasTabela& colunas = {});
  // The same cache over another translation (the query's, through its seam).
  QString Traduz(const QString& sql, const QString& driver, const std::function<QString()>& traduz);

  const QString& SQLOriginal() const { return FSQLOriginal; }
  const QString& SQLAnterior() const { return FSQLAnterior; }
  // Whether the last Traduz answered from the cache.
  bool UsouCache() const { return FbUsouCache; }
  void Limpa();

 private:
  QString FSQLOriginal;
  QString FSQLAnterior;
  QString FDriver;
  bool FbPreenchido = false;
  bool FbUsouCache = false;
};
