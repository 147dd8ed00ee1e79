/*
 * Writes text as an SQL literal: D'água becomes 'D''água'.
 */
#include "NelSqlTexto.h"

QString QuotedStr(const QString& valor) {
  QString texto = valor;
  texto.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + texto + QLatin1Char('\'');
}
