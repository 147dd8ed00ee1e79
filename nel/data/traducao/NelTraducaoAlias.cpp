// Oracle's AS rules (no AS before a table alias, none after a subquery) and
// the expansion of "alias.*" into the table's non-LOB columns, which Oracle
// needs under DISTINCT and GROUP BY.
#include <QList>
#include <QPair>

#include "NelTraducao.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

namespace {
bool EhQuebraOuBranco(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(' '); }

// The AS at a (1-based) in s: dropped only after a ")" and before a blank,
// a line break or "(", and never the AS of a CAST.
bool RemoveEsteAS(const QString& s, qsizetype a) {
  qsizetype i = a - 1;
  while (i >= 1 && EhQuebraOuBranco(s[i - 1])) --i;
  if (i < 1 || s[i - 1] != QLatin1Char(')')) return false;
  const QChar seguinte = s[a + 1];
  if (!EhQuebraOuBranco(seguinte) && seguinte != QLatin1Char('(')) return false;
  QString depois = CopiaDe(s, a + 2);
  depois.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString tipo = Maiusculas(Copia(Apara(depois), 1, 7));
  static const QStringList kTiposCast{QStringLiteral("DECIMAL"), QStringLiteral("INTEGER"), QStringLiteral("VARCHAR"),
                                      QStringLiteral("NUMERIC")};
  return !kTiposCast.contains(tipo) && !tipo.startsWith(QLatin1String("DATE")) &&
         !tipo.startsWith(QLatin1String("TIME"));
}

// "alias" -> table, first entry of an alias wins; the text is read upper-cased.
using TMapaAlias = QList<QPair<QString, QString>>;

TMapaAlias MontaMapaAlias(const QString& sql) {
  TMapaAlias mapa;
  QString z = Maiusculas(Apara(TodasExatas(sql, QStringLiteral("\r\n"), QStringLiteral("  "))));
  const QString from = QStringLiteral(" FROM "), join = QStringLiteral(" JOIN ");
  while (true) {
    const qsizetype pf = Pos(from, z), pj = Pos(join, z);
    const qsizetype k = (pf && (!pj || pf < pj)) ? pf : pj;
    if (k == 0) break;
    z = CopiaDe(z, k + 6);
    const qsizetype b1 = Pos(QStringLiteral(" "), z);
    if (b1 == 0) break;  // a table at the very end has no alias
    const QString tabela = Copia(z, 1, b1 - 1);
    z = CopiaDe(z, b1 + 1);
    const qsizetype b2 = Pos(QStringLiteral(" "), z);
    if (b2 == 0) break;  // nor does an alias without a blank after it count
    const QString alias = Copia(z, 1, b2 - 1);
    z = CopiaDe(z, b2);  // the blank stays: it opens the next " JOIN "
    const bool conhecido = std::any_of(mapa.cbegin(), mapa.cend(), [&](const auto& e) { return e.first == alias; });
    if (!tabela.isEmpty() && !alias.isEmpty() && !conhecido) mapa.append({alias, tabela});
  }
  return mapa;
}
}  // namespace

QString RemoveAS(const QString& sql) {
  // Handled occurrences are hidden from the search by a pair of marks that
  // cannot occur in the statement: one for "AS", one for any other spelling.
  const QString marcas = CaracteresLivres(sql, 2);
  const QString maiusc(2, marcas[0]), outra(2, marcas[1]);
  QString s = sql, us = Maiusculas(sql);
  // Neither a mark nor a removal (which leaves a ")" or a blank before the
  // gap and a blank or "(" after it) forms a new AS before the one handled,
  // so each search goes on from there.
  qsizetype inicio = 1;
  while (true) {
    const qsizetype a = Pos(QStringLiteral("AS"), us, inicio);
    if (a <= 1 || a >= s.size() - 1) break;
    if (RemoveEsteAS(s, a)) {
      s.remove(a - 1, 2);  // the blanks around it stay
      us.remove(a - 1, 2);
      inicio = a;
    } else {
      const QString& marca = Copia(s, a, 2) == QLatin1String("AS") ? maiusc : outra;
      s.replace(a - 1, 2, marca);
      us.replace(a - 1, 2, marca);
      inicio = a + 2;
    }
  }
  s = TodasExatas(s, maiusc, QStringLiteral("AS"));
  return TodasExatas(s, outra, QStringLiteral("as"));
}

QString ListaColunas(const QString& alias, const QStringList& campos) {
  QString lista;
  for (qsizetype i = 0; i < campos.size(); ++i) {
    if (i > 0) lista += alias;
    lista += QLatin1Char('.') + Apara(campos[i]);
    lista += i + 1 == campos.size() ? QStringLiteral(" ") : QStringLiteral(", ");
  }
  return lista;
}

QString ExpandeAlias(const QString& sql, const TColunasTabela& colunas) {
  if (!colunas) return sql;
  const QString us = Maiusculas(sql);
  const QString estrela = QStringLiteral(".*");
  if (!Pos(QStringLiteral("DISTINCT"), us) && !Pos(QStringLiteral("GROUP BY"), us)) return sql;
  if (!Pos(estrela, sql)) return sql;
  const TMapaAlias mapa = MontaMapaAlias(sql);
  QString s = sql;
  // Each ".*" is looked at once: one that is not expanded stays as written
  // and the search goes on after it.
  for (qsizetype d = Pos(estrela, s); d > 0; d = Pos(estrela, s, d + 2)) {
    const QString antes = Apara(TodasExatas(Copia(s, 1, d - 1), QStringLiteral("\r\n"), QStringLiteral("  ")));
    qsizetype j = antes.size();
    while (j > 0 && antes[j - 1] != QLatin1Char(' ') && antes[j - 1] != QLatin1Char(',')) --j;
    const QString palavra = Maiusculas(antes.mid(j));
    if (palavra.isEmpty() || palavra.contains(QLatin1Char(')'))) continue;
    const auto entrada = std::find_if(mapa.cbegin(), mapa.cend(), [&](const auto& e) { return e.first == palavra; });
    if (entrada == mapa.cend()) continue;
    const QStringList campos = colunas(entrada->second);
    if (campos.isEmpty()) continue;
    const QString lista = ListaColunas(palavra, campos);
    s = Copia(s, 1, d - 1) + lista + CopiaDe(s, d + 2);
    d += lista.size() - 2;
  }
  return s;
}
