#include "NelTraducaoCache.h"

QString TNelCacheTraducao::Traduz(const QString& sql, const QString& driver, const TColunasTabela& colunas) {
  return Traduz(sql, driver, [&] { return TraduzDialeto(sql, driver, colunas); });
}

QString TNelCacheTraducao::Traduz(const QString& sql, const QString& driver, const std::function<QString()>& traduz) {
  // Compared letter for letter: texts that differ only in case may differ in
  // their literals ('joao' / 'JOAO') and in what the exact-case steps rewrite.
  FbUsouCache = FbPreenchido && sql == FSQLOriginal && driver == FDriver;
  if (FbUsouCache) return FSQLAnterior;
  // Stored only once translated, so a failed translation is not taken for a done one.
  const QString traduzido = traduz();
  FSQLOriginal = sql;
  FSQLAnterior = traduzido;
  FDriver = driver;
  FbPreenchido = true;
  return traduzido;
}

void TNelCacheTraducao::Limpa() {
  FSQLOriginal.clear();
  FSQLAnterior.clear();
  FDriver.clear();
  FbPreenchido = false;
  FbUsouCache = false;
}
