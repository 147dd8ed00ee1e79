/*
 * Turns named parameters into positional ones: MarcaParametros rewrites the text in one
 * left-to-right scan and lists the names, and Valores later lines the stored values up with that
 * list. Both sides hold the names in upper case, so the lookup itself can be exact.
 */
#include "NelParametros.h"

#include "NelExcecao.h"

QList<QVariant> TNelParametros::Valores(const QStringList& nomes) const {
  QList<QVariant> valores;
  valores.reserve(nomes.size());
  for (const QString& nome : nomes) {
    const auto valor = FValores.constFind(nome);
    if (valor == FValores.cend()) throw ENelErro(QStringLiteral("Parâmetro sem valor: %1.").arg(nome));
    valores << *valor;
  }
  return valores;
}

namespace {
bool InicioDeNome(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool ParteDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Where the literal, quoted name or comment starting at i ends (one past it);
// i itself when none starts there.
qsizetype FimDoTrechoSemParametros(const QString& sql, qsizetype i) {
  const qsizetype n = sql.size();
  const QChar c = sql[i];
  if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
    // A doubled quote stays inside.
    qsizetype j = i + 1;
    while (j < n) {
      if (sql[j] == c && (j + 1 >= n || sql[j + 1] != c)) return j + 1;
      j += sql[j] == c ? 2 : 1;
    }
    // An unclosed quote runs to the end of the text, so no parameter is found after it.
    return n;
  }
  if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
    const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
    return fim < 0 ? n : fim;
  }
  if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
    const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
    return fim < 0 ? n : fim + 2;
  }
  return i;
}
}  // namespace

TSqlComMarcadores MarcaParametros(const QString& sql) {
  TSqlComMarcadores r;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    if (const qsizetype fim = FimDoTrechoSemParametros(sql, i); fim > i) {
      r.Sql += QStringView(sql).mid(i, fim - i);
      i = fim;
      continue;
    }
    // Both colons go at once; otherwise the second one of X::DATE would start a parameter named
    // DATE.
    if (sql[i] == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
      r.Sql += QStringLiteral("::");
      i += 2;
      continue;
    }
    if (sql[i] == QLatin1Char(':') && i + 1 < n && InicioDeNome(sql[i + 1])) {
      qsizetype j = i + 1;
      while (j < n && ParteDeNome(sql[j])) ++j;
      // One entry per "?", repeats included: "A=:x OR B=:X" gives "A=? OR B=?" and the names X, X.
      r.Nomes << sql.mid(i + 1, j - i - 1).toUpper();
      r.Sql += QLatin1Char('?');
      i = j;
      continue;
    }
    r.Sql += sql[i];
    ++i;
  }
  return r;
}
