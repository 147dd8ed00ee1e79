#pragma once
// Text primitives of the SQL translation. The translation is written in terms
// of 1-based character positions (0 = not found) and of copies that clamp
// their range, so each step reads like the rule it implements and no index
// can fall outside the text, whatever the statement holds.
#include <QString>

namespace NelTexto {

// Position of sub in s at or after inicio (1-based); 0 when absent or sub is empty.
qsizetype Pos(const QString& sub, const QString& s, qsizetype inicio = 1);
// The same, matching letters without regard to case.
qsizetype PosMaiusc(const QString& sub, const QString& s, qsizetype inicio = 1);

// qtde characters of s from indice (1-based), clamped to the text: an index
// below 1 counts as 1, a count below 1 gives "".
QString Copia(const QString& s, qsizetype indice, qsizetype qtde);
// s from indice (1-based) to its end.
QString CopiaDe(const QString& s, qsizetype indice);

// Upper case one character for one character, so positions found in the
// upper-cased copy are positions in the text ("ß" stays one character).
QString Maiusculas(const QString& s);
// Without the characters at or below the blank at either end (control
// characters included, Unicode blanks such as no-break space kept).
QString Apara(const QString& s);

// Replacements. Todas: every occurrence left to right, the replacement never
// searched again; otherwise the first only. QualquerCaixa: letters matched
// without regard to case; the replacement is inserted exactly as written.
QString Substitui(const QString& s, const QString& de, const QString& para, bool todas, bool qualquerCaixa);
inline QString TodasQualquerCaixa(const QString& s, const QString& de, const QString& para) {
  return Substitui(s, de, para, true, true);
}
inline QString TodasExatas(const QString& s, const QString& de, const QString& para) {
  return Substitui(s, de, para, true, false);
}
inline QString PrimeiraExata(const QString& s, const QString& de, const QString& para) {
  return Substitui(s, de, para, false, false);
}

// A text as the query's SQL lines hold it: split at CR LF, CR or LF, joined by
// CR LF with one after the last line ("" stays "").
QString TextoComoLinhas(const QString& texto);

// A character of the private-use area that does not occur in texto, to mark
// places during a step without mistaking anything the statement itself holds.
// Each of the n returned characters differs from the others.
QString CaracteresLivres(const QString& texto, int n);

}  // namespace NelTexto
