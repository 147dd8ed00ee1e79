// The function-call rewrites of the Oracle and PostgreSQL blocks. Each finds
// its function by name in the upper-cased text and cuts the call's arguments
// out by counting parentheses; arguments are kept exactly as written.
#include "NelTraducao.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

namespace {
// Position in s of the first ")" that no earlier "(" of s opened; 0 when none.
qsizetype PrimeiroFechaLivre(const QString& s) {
  qsizetype abertos = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('(')) {
      ++abertos;
    } else if (s[i] == QLatin1Char(')')) {
      if (abertos == 0) return i + 1;
      --abertos;
    }
  }
  return 0;
}
}  // namespace

qsizetype FechaParenteses(const QString& r) {
  const qsizetype fecha = PrimeiroFechaLivre(CopiaDe(r, 2));
  return fecha ? fecha + 1 : 1;
}

QString TraduzSubstring(const QString& sql) {
  QString s = sql;
  // Every round drops at least the "ING" of the name, so the text shrinks until no SUBSTRING is left.
  for (qsizetype p = Pos(QStringLiteral("SUBSTRING"), Maiusculas(s)); p > 0;
       p = Pos(QStringLiteral("SUBSTRING"), Maiusculas(s))) {
    const QString t1 = CopiaDe(s, p + 9);
    const qsizetype f = Pos(QStringLiteral(" FROM "), Maiusculas(t1));
    const QString x = Copia(t1, 1, f - 1);
    const QString t2 = CopiaDe(t1, f + 6);
    const qsizetype g = Pos(QStringLiteral(" FOR "), Maiusculas(t2));
    const QString a = Copia(t2, 1, g - 1);
    const QString t3 = CopiaDe(t2, g + 5);
    const qsizetype c = PrimeiroFechaLivre(t3);
    s = Copia(s, 1, p - 1) + QStringLiteral("SUBSTR") + x + QStringLiteral(",") + a + QStringLiteral(",") +
        Copia(t3, 1, c) + CopiaDe(t3, c + 1);
  }
  return s;
}

QString TraduzMinutesBetween(const QString& sql) {
  const qsizetype p = Pos(QStringLiteral("UDF_MINUTESBETWEEN"), Maiusculas(sql));
  if (p == 0) return sql;
  const QString r = CopiaDe(sql, p + 19);  // after the name and its "("
  const qsizetype m = FechaParenteses(r);
  const qsizetype v = Pos(QStringLiteral(","), r);
  const QString a = Copia(r, 1, v - 1);
  const QString b = Copia(r, v + 1, m - v - 1);
  return Copia(sql, 1, p - 1) + QStringLiteral("(extract(MINUTE FROM ") + a + QStringLiteral(" - ") + b +
         QStringLiteral(" ))") + CopiaDe(sql, p + 19 + m);
}

QString TraduzNvl(const QString& sql, const QString& funcao) {
  const qsizetype p = Pos(QStringLiteral("UDF_NVL"), Maiusculas(sql));
  if (p == 0) return sql;
  const QString r = CopiaDe(sql, p + 7);  // from the call's "("
  const qsizetype m = FechaParenteses(r);
  QString x = Copia(r, 1, m - 1);
  x = PrimeiraExata(x, QStringLiteral("("), QString());
  x = PrimeiraExata(x, QStringLiteral(")"), QString());
  return Copia(sql, 1, p - 1) + funcao + x + QStringLiteral(",0)") + CopiaDe(sql, p + 7 + m);
}

QString TraduzFormaCaractere(const QString& sql, const QString& nome, const QString& formato) {
  const qsizetype p = Pos(nome, Maiusculas(sql));
  if (p == 0) return sql;
  const QString r = CopiaDe(sql, p + nome.size());
  const qsizetype m = FechaParenteses(r);
  return Copia(sql, 1, p - 1) + QStringLiteral("(TO_CHAR(") + Copia(r, 1, m) + QStringLiteral(",'") + formato +
         QStringLiteral("'))") + CopiaDe(sql, p + nome.size() + m);
}

QString TraduzPosition(const QString& sql) {
  const QString nome = QStringLiteral("POSITION(");
  QString s = TodasQualquerCaixa(sql, QStringLiteral("POSITION ("), nome);
  // Each round turns one exact "POSITION(" into INSTR at the place it was found.
  for (qsizetype p = Pos(nome, s); p > 0; p = Pos(nome, s)) {
    const qsizetype inicio = p + nome.size();
    const qsizetype fim = Pos(QStringLiteral(")"), s, inicio);
    if (fim == 0) break;  // an unclosed call is left as written
    const QString args = Copia(s, inicio, fim - inicio);
    QString a, b;
    if (const qsizetype v = Pos(QStringLiteral(","), args)) {
      a = Copia(args, 1, v - 1);
      b = CopiaDe(args, v + 1);
    } else if (const qsizetype k = Pos(QStringLiteral(" IN "), Maiusculas(args))) {
      a = Copia(args, 1, k - 1);
      b = CopiaDe(args, k + 4);
    } else {
      b = args;
    }
    s = Copia(s, 1, p - 1) + QStringLiteral("INSTR(") + b + QStringLiteral(",") + a + QStringLiteral(")") +
        CopiaDe(s, fim + 1);
  }
  return s;
}
