/*
 * Turns the bracket macros into SQL for the driver in use, on text where each string literal
 * stands as a one-character mark. The four statement passes share TrocaMacros, which finds a
 * macro, cuts out its arguments and hands them to the pass's lambda; the lambda returns the
 * replacement or raises through Malformada. LIST and FIRST also consult the guarded literals, to
 * find the separator and the kind by their marks. TraduzMacros chains the passes, each reading the
 * output of the one before, in an order that matters.
 */
#include "NelMacros.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelTraducaoMensagens.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

namespace {

// Compared by equality, letter case included. Under another driver name LIST becomes empty text,
// HORA its value, WEEK_NUMBER the TO_CHAR form and FIRST its bare SELECT.
const QString kFB = QStringLiteral("FB");
const QString kOra = QStringLiteral("Ora");
const QString kPG = QStringLiteral("PG");

// The macro quoted here may still hold literal marks; TraduzDialeto catches the error and puts the
// literals back into the message.
[[noreturn]] void Malformada(const QString& chave, const QString& motivo, const QString& macro) {
  throw ENelErro(NelMensagens::MacroMalformada(chave, motivo, macro));
}

// Rewrites every macro of one keyword. troca gets the macro text M and its
// arguments I. Each round removes at least one "]" from the text (the
// replacement is made of M's arguments, which hold none), so it ends.
QString TrocaMacros(QString sql, const QString& chave,
                    const std::function<QString(const QString& m, const QString& i)>& troca) {
  for (qsizetype p = Pos(chave, sql); p > 0; p = Pos(chave, sql)) {
    const qsizetype q = Pos(QStringLiteral("]"), sql, p + chave.size());
    if (q == 0) Malformada(chave, NelMensagens::FaltaFechamento(), CopiaDe(sql, p));
    const QString m = Copia(sql, p, q - p + 1);
    // The keyword's size includes the "[": for "HORA[X,True]" m has 12 characters and chave 5, so
    // 12 - 5 - 1 = 6 characters are taken from position 6, "X,True".
    const QString i = Copia(m, chave.size() + 1, m.size() - chave.size() - 1);
    sql = TodasExatas(sql, m, troca(m, i));
  }
  return sql;
}

// Stricter than QChar::isDigit, which also accepts the decimal digits of other scripts.
bool EhDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A number as the platform's text-to-float reads one; nullopt when it is not one.
std::optional<bool> NumeroNaoZero(const QString& texto) {
  const QChar sep = Estacao().SeparadorDecimal;
  qsizetype i = 0, n = texto.size();
  while (i < n && texto[i] == QLatin1Char(' ')) ++i;
  while (n > i && texto[n - 1] == QLatin1Char(' ')) --n;
  if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-'))) ++i;
  // The value is never computed, so nothing can overflow or round: one digit other than 0 before
  // the exponent settles it. "0E5" is false and "1E-3" is true.
  bool algumDigito = false, naoZero = false;
  auto digitos = [&] {
    while (i < n && EhDigito(texto[i])) {
      algumDigito = true;
      naoZero = naoZero || texto[i] != QLatin1Char('0');
      ++i;
    }
  };
  digitos();
  if (i < n && texto[i] == sep) {
    ++i;
    digitos();
  }
  // Rejects blank text, a lone sign and a lone separator, while a number with digits on just one
  // side of the separator passes.
  if (!algumDigito) return std::nullopt;
  if (i < n && (texto[i] == QLatin1Char('E') || texto[i] == QLatin1Char('e'))) {
    ++i;
    if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-'))) ++i;
    const qsizetype inicioExpoente = i;
    while (i < n && EhDigito(texto[i])) ++i;
    // An exponent letter needs digits after it: "1E" and "1E+" are not numbers.
    if (i == inicioExpoente) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  return naoZero;
}

}  // namespace

// The number is tried first. Blanks are skipped for numbers only, so " True" with a leading blank
// raises the error.
bool TextoParaLogico(const QString& texto) {
  if (const auto numero = NumeroNaoZero(texto)) return *numero;
  if (texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (texto.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  throw ENelErro(NelMensagens::ValorLogicoInvalido(texto));
}

QString TraduzMacroList(const QString& sql, const QString& driver, const TLiteraisGuardados& literais) {
  const QString chave = QStringLiteral("LIST[");
  return TrocaMacros(sql, chave, [&](const QString& m, const QString& i) {
    const qsizetype virgula = Pos(QStringLiteral(","), i);
    if (virgula == 0) Malformada(chave, NelMensagens::FaltaSeparador(), m);
    // The expression ends at the first comma. On Firebird "LIST[X, ';', Y]" gives e = "X", then
    // the mark of ';' as separator, and the result "LIST(X, ';')".
    const QString e = Copia(i, 1, virgula - 1);
    // The separator is the first literal after the expression, kept as written.
    qsizetype separador = std::max<qsizetype>(1, Pos(e, i) + e.size());  // an empty expression is found nowhere
    while (separador <= i.size() && !literais.EhMarca(i[separador - 1])) ++separador;
    if (separador > i.size()) Malformada(chave, NelMensagens::FaltaSeparador(), m);
    // Without an ordering after the separator the ordering is empty.
    const qsizetype virgulaOrdem = Pos(QStringLiteral(","), i, separador + 1);
    const QString o = virgulaOrdem ? CopiaDe(i, virgulaOrdem + 1) : QString();
    // Only the one-character mark is copied; the quoted separator returns when the caller puts the
    // literals back.
    const QString sep = QStringLiteral(", ") + i[separador - 1] + QStringLiteral(")");
    if (driver == kFB) return QStringLiteral("LIST(") + e + sep;
    // The only branch that uses the ordering, as LISTAGG takes it in WITHIN GROUP. DISTINCT is cut
    // from the expression in any letter case.
    if (driver == kOra)
      return QStringLiteral("LISTAGG(") + TodasQualquerCaixa(e, QStringLiteral("DISTINCT"), QString()) + sep +
             QStringLiteral(" WITHIN GROUP (ORDER BY ") + o + QStringLiteral(")");
    if (driver == kPG) return QStringLiteral("STRING_AGG(") + e + sep;
    return QString();
  });
}

QString TraduzMacroHora(const QString& sql, const QString& driver) {
  const QString chave = QStringLiteral("HORA[");
  return TrocaMacros(sql, chave, [&](const QString& m, const QString& i) {
    const qsizetype virgula = Pos(QStringLiteral(","), i);
    if (virgula == 0) Malformada(chave, NelMensagens::FaltaVirgulaHora(), m);
    const QString x = Copia(i, 1, virgula - 1);
    // Read before the driver is looked at, so a bad flag raises on every driver, even where the
    // value is returned unchanged.
    const bool comData = TextoParaLogico(CopiaDe(i, virgula + 1));
    // Skips the ten characters of the date, then trims: "MM/DD/YYYY 10:30" gives "10:30".
    if (!comData && driver == kFB) return Apara(CopiaDe(x, 11));
    return x;
  });
}

void TraduzMacroHoraNosLiterais(TLiteraisGuardados& literais, const QString& driver) {
  literais.TrocaValores([&](const QString& valor) {
    if (!Pos(QStringLiteral("HORA["), valor)) return valor;
    try {
      return TraduzMacroHora(valor, driver);
    } catch (const ENelErro&) {
      // TraduzMacroHora works on its own copy, so a literal with one good and one malformed macro
      // keeps both as written.
      return valor;
    }
  });
}

QString TraduzMacroWeekNumber(const QString& sql, const QString& driver) {
  return TrocaMacros(sql, QStringLiteral("WEEK_NUMBER["), [&](const QString&, const QString& i) {
    const QString x = Apara(i);
    if (driver == kFB) return QStringLiteral("EXTRACT(WEEK FROM ") + x + QStringLiteral(")");
    // TO_CHAR yields text with two digits, such as 05, where Firebird's EXTRACT yields the number
    // 5.
    return QStringLiteral("TO_CHAR(") + x + QStringLiteral(",'IW')");
  });
}

namespace {

QString FirstOracleInterno(const QString& s, const QString& n) {
  const QString l = QStringLiteral("ROWNUM <= ") + n;
  // The upper-cased copy serves only the search; its positions cut s itself, so both must have the
  // same length.
  const QString us = Maiusculas(s);
  if (const qsizetype w = Pos(QStringLiteral("WHERE"), us))
    return Copia(s, 1, w + 4) + QStringLiteral(" ") + l + QStringLiteral(" AND ") + CopiaDe(s, w + 5);
  qsizetype g = Pos(QStringLiteral("GROUP BY"), us);
  if (g == 0) g = Pos(QStringLiteral("ORDER BY"), us);
  // The row limit goes before the grouping or ordering: Oracle numbers rows first.
  if (g) return Copia(s, 1, g - 1) + QStringLiteral(" WHERE  ") + l + QStringLiteral(" ") + CopiaDe(s, g);
  return s + QStringLiteral(" WHERE ") + l;
}

// Every path puts LIMIT at the very end, after any ordering, where PostgreSQL expects it. "SELECT
// A FROM T ORDER BY A" with n = 3 ends in "ORDER BY A LIMIT 3".
QString FirstPostgresInterno(const QString& s, const QString& n) {
  const QString l = QStringLiteral("LIMIT ") + n;
  const QString us = Maiusculas(s);
  if (const qsizetype w = Pos(QStringLiteral("WHERE"), us))
    return Copia(s, 1, w - 1) + QStringLiteral(" WHERE ") + CopiaDe(s, w + 5) + QStringLiteral(" ") + l;
  qsizetype g = Pos(QStringLiteral("GROUP BY"), us);
  if (g == 0) g = Pos(QStringLiteral("ORDER BY"), us);
  if (g) return Copia(s, 1, g - 1) + QStringLiteral(" ") + CopiaDe(s, g) + QStringLiteral(" ") + l;
  return s + QStringLiteral(" ") + l;
}

}  // namespace

QString TraduzMacroFirst(const QString& sql, const QString& driver, const TLiteraisGuardados& literais) {
  const QString chave = QStringLiteral("FIRST[");
  return TrocaMacros(sql, chave, [&](const QString& m, const QString& bruto) {
    // Only the arguments lose their line breaks; m keeps them, because TrocaMacros must find the
    // macro exactly as it stands in the text.
    const QString i = TodasExatas(bruto, QStringLiteral("\r\n"), QStringLiteral(" "));
    // The SELECT and the row count may overlap, so the replacement can be
    // longer than the macro; without a FIRST[ inside, it never holds another.
    if (Pos(chave, i)) Malformada(chave, NelMensagens::FirstDentroDeFirst(), m);
    // The kind is a literal of its own: 'E' or 'I' inside a longer one is data.
    auto tipo = [&](const char* literal) {
      // A null mark means the statement has no such literal, so the kind counts as absent.
      const QChar marca = literais.Marca(QLatin1String(literal));
      return marca.isNull() ? 0 : Pos(QString(marca), i);
    };
    qsizetype k = tipo("'E'");
    const bool externo = k > 0;
    if (!externo) k = tipo("'I'");
    if (k == 0) Malformada(chave, NelMensagens::FaltaTipoFirst(), m);
    const qsizetype abre = Pos(QStringLiteral("("), i);
    // lastIndexOf is 0-based and gives -1 when nothing is found; adding 1 makes it a Pos-style
    // position, with 0 for a missing ")", which the next test also rejects.
    const qsizetype fecha = i.lastIndexOf(QLatin1Char(')')) + 1;
    if (abre == 0 || fecha < abre) Malformada(chave, NelMensagens::FaltaSelectFirst(), m);
    const QString s = Apara(Copia(i, abre + 1, fecha - abre - 1));
    const qsizetype virgulaN = Pos(QStringLiteral(","), i, k);
    if (virgulaN == 0) Malformada(chave, NelMensagens::FaltaQuantidadeFirst(), m);
    // Everything after the comma that follows the kind, copied as text without a check that it is
    // a number.
    const QString n = Apara(CopiaDe(i, virgulaN + 1));
    const qsizetype virgulaA = Pos(QStringLiteral(","), i, fecha + 1);
    // The alias is used only by PostgreSQL's 'E' form.
    const QString a = Apara(Copia(i, fecha + 1, virgulaA - fecha - 1));

    // Drops the six letters of SELECT, which is why s was trimmed: "SELECT A FROM T" with n = 5
    // becomes "SELECT FIRST 5  A FROM T". The kind makes no difference here, though it must be
    // present.
    if (driver == kFB) return QStringLiteral("SELECT FIRST ") + n + QStringLiteral(" ") + CopiaDe(s, 7);
    if (driver == kOra) {
      // Wrapping lets the inner ORDER BY finish before ROWNUM counts; the 'I' form limits the rows
      // before they are ordered.
      if (externo) return QStringLiteral("SELECT * FROM (") + s + QStringLiteral(") WHERE ROWNUM <= ") + n;
      return FirstOracleInterno(s, n);
    }
    if (driver == kPG) {
      if (externo)
        return QStringLiteral("SELECT * FROM (") + s + QStringLiteral(" LIMIT ") + n + QStringLiteral(") ") + a;
      return FirstPostgresInterno(s, n);
    }
    return s;
  });
}

QString TraduzMacros(const QString& sql, const QString& driver, TLiteraisGuardados& literais) {
  QString r = TraduzMacroList(sql, driver, literais);
  r = TraduzMacroHora(r, driver);
  // r holds only marks, so this changes the stored literals and not r; the new values appear once
  // the caller restores them.
  TraduzMacroHoraNosLiterais(literais, driver);
  r = TraduzMacroWeekNumber(r, driver);
  // Must stay last: a macro ends at the first "]", so a LIST[...] still standing inside the SELECT
  // would cut FIRST[...] short.
  return TraduzMacroFirst(r, driver, literais);
}
