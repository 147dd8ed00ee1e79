/*
 * Holds the program's one translator in a function-local static, so it exists even when called
 * during static initialisation.
 */
#include "NelTraducaoSeam.h"

namespace {
TTradutorSQL& Tradutor() {
  static TTradutorSQL tradutor;
  return tradutor;
}
}  // namespace

void DefineTradutorSQL(TTradutorSQL tradutor) { Tradutor() = std::move(tradutor); }

QString TraduzSQL(const QString& sql, const QString& driver, TNelCustomDatabase* database) {
  return Tradutor() ? Tradutor()(sql, driver, database) : sql;
}
