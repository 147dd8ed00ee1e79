// The function-call rewrites of the Oracle and PostgreSQL blocks. Each finds
// its function by name in the upper-cased text and cuts the call's arguments
// out by counting parentheses; arguments are kept exactly as written.
#include <algorithm>
#include <vector>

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

namespace {
// The rewrite of one call as the rule reads it, on the whole text: the name
// loses its "ING", the first " FROM " after it and the first " FOR " after
// that become commas (a missing one takes the next five or four characters).
QString TrocaUmSubstring(const QString& s, qsizetype p) {
  const QString t1 = CopiaDe(s, p + 9);
  const qsizetype f = Pos(QStringLiteral(" FROM "), Maiusculas(t1));
  const QString x = Copia(t1, 1, f - 1);
  const QString t2 = CopiaDe(t1, f + 6);
  const qsizetype g = Pos(QStringLiteral(" FOR "), Maiusculas(t2));
  const QString a = Copia(t2, 1, g - 1);
  return Copia(s, 1, p - 1) + QStringLiteral("SUBSTR") + x + QStringLiteral(",") + a + QStringLiteral(",") +
         CopiaDe(t2, g + 5);
}

// Where each occurrence of a word starts (0-based), overlapping ones included.
struct TOcorrencias {
  std::vector<qsizetype> Inicio;
  std::vector<bool> Gasta;  // taken by a call, or lost its blank to one
  qsizetype Largura;
  size_t Proxima = 0;  // none before it is ever taken again

  TOcorrencias(const QString& maiusc, const QString& palavra) : Largura(palavra.size()) {
    for (qsizetype i = maiusc.indexOf(palavra); i >= 0; i = maiusc.indexOf(palavra, i + 1)) Inicio.push_back(i);
    Gasta.assign(Inicio.size(), false);
  }
  // The first occurrence left at or after minimo; -1 when there is none.
  qsizetype Toma(qsizetype minimo) {
    while (Proxima < Inicio.size() && (Inicio[Proxima] < minimo || Gasta[Proxima])) ++Proxima;
    if (Proxima == Inicio.size()) return -1;
    Gasta[Proxima] = true;
    return Inicio[Proxima++];
  }
  // An occurrence that shares a character with [de, ate) is gone once that is rewritten.
  void Perde(qsizetype de, qsizetype ate) {
    auto it = std::lower_bound(Inicio.begin(), Inicio.end(), de - Largura + 1);
    for (; it != Inicio.end() && *it < ate; ++it) Gasta[it - Inicio.begin()] = true;
  }
};
}  // namespace

QString TraduzSubstring(const QString& sql) {
  // The rule rewrites the first call and searches the text again; the calls
  // before the one rewritten are done, so the calls are taken from left to
  // right, each with the first " FROM " and " FOR " not yet taken after it,
  // and the text is rebuilt once. Every rewrite turns a word into a comma or
  // drops "ING" from the name, which makes no new word of the three.
  const QString maiusc = Maiusculas(sql);
  const QString nome = QStringLiteral("SUBSTRING");
  if (!maiusc.contains(nome)) return sql;
  TOcorrencias from(maiusc, QStringLiteral(" FROM ")), por(maiusc, QStringLiteral(" FOR "));
  struct TTroca {
    qsizetype inicio, largura;
    QLatin1String texto;
  };
  std::vector<TTroca> trocas;
  auto consome = [&](qsizetype inicio, qsizetype largura) {
    trocas.push_back({inicio, largura, QLatin1String(",")});
    from.Perde(inicio, inicio + largura);
    por.Perde(inicio, inicio + largura);
  };
  qsizetype pendente = -1;  // a call whose FROM or FOR is missing: the rule's own walk takes over there
  for (qsizetype p = maiusc.indexOf(nome); p >= 0 && pendente < 0; p = maiusc.indexOf(nome, p + 1)) {
    // "SUBSTRINGING": without its "ING" the name is found again at the same place.
    for (qsizetype fimNome = p + nome.size();; fimNome += 3) {
      // The name is written "SUBSTR" whatever its case; a further "ING" just goes.
      if (fimNome == p + nome.size())
        trocas.push_back({p, nome.size(), QLatin1String("SUBSTR")});
      else
        trocas.push_back({fimNome - 3, 3, QLatin1String()});
      const qsizetype f = from.Toma(fimNome);
      const qsizetype g = f < 0 ? -1 : por.Toma(f + 6);
      if (g < 0) {
        trocas.pop_back();
        pendente = p;  // its INGs already dropped stay dropped
        break;
      }
      consome(f, 6);
      consome(g, 5);
      if (QStringView(maiusc).mid(fimNome, 3) != QLatin1String("ING")) break;
    }
  }
  std::sort(trocas.begin(), trocas.end(), [](const TTroca& a, const TTroca& b) { return a.inicio < b.inicio; });
  QString s;
  s.reserve(sql.size());
  qsizetype i = 0, pendenteNoTexto = -1;
  for (const TTroca& t : trocas) {
    if (pendente >= 0 && pendenteNoTexto < 0 && t.inicio >= pendente) pendenteNoTexto = s.size() + (pendente - i);
    s += QStringView(sql).mid(i, t.inicio - i);
    s += t.texto;
    i = t.inicio + t.largura;
  }
  if (pendente >= 0 && pendenteNoTexto < 0) pendenteNoTexto = s.size() + (pendente - i);
  s += QStringView(sql).mid(i);
  if (pendente < 0) return s;
  for (qsizetype p = pendenteNoTexto + 1; p > 0; p = Pos(nome, Maiusculas(s), p)) s = TrocaUmSubstring(s, p);
  return s;
}

QString TraduzMinutesBetween(const QString& sql) {
  const qsizetype p = Pos(QStringLiteral("UDF_MINUTESBETWEEN"), Maiusculas(sql));
  if (p == 0) return sql;
  const QString r = CopiaDe(sql, p + 19);  // after the name and its "("
  const qsizetype m = FechaParenteses(r);
  const qsizetype v = Pos(QStringLiteral(","), r);
  // An unclosed call, or one without a comma of its own, is left as written:
  // its first argument would run past the call and repeat what follows it.
  if (m == 1 || v == 0 || v > m) return sql;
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
  if (m == 1) return sql;  // an unclosed call is left as written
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
  if (m == 1) return sql;  // an unclosed call is left as written
  return Copia(sql, 1, p - 1) + QStringLiteral("(TO_CHAR(") + Copia(r, 1, m) + QStringLiteral(",'") + formato +
         QStringLiteral("'))") + CopiaDe(sql, p + nome.size() + m);
}

namespace {
// The rule's own walk: each round turns the first exact "POSITION(" into INSTR
// where it was found and searches the text again.
QString TraduzPositionPorRodadas(QString s) {
  const QString nome = QStringLiteral("POSITION(");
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
}  // namespace

QString TraduzPosition(const QString& sql) {
  const QString nome = QStringLiteral("POSITION(");
  const QString s = TodasQualquerCaixa(sql, QStringLiteral("POSITION ("), nome);
  // A rewritten call ends in ")" and holds no "POSITION(" unless its arguments
  // did, so the search goes on after it; a call whose arguments hold another
  // is left to the rule's own walk, from there on.
  QString r;
  qsizetype i = 1;
  for (qsizetype p = Pos(nome, s); p > 0; p = Pos(nome, s, i)) {
    const qsizetype fim = Pos(QStringLiteral(")"), s, p + nome.size());
    if (fim == 0) break;
    const QString chamada = Copia(s, p, fim - p + 1);
    if (Pos(nome, chamada, 2)) break;
    r += Copia(s, i, p - i) + TraduzPositionPorRodadas(chamada);
    i = fim + 1;
  }
  return r + TraduzPositionPorRodadas(CopiaDe(s, i));
}
