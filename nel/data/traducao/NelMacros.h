#pragma once
// The bracket macros of the application's SQL dialect: LIST[...], HORA[...],
// WEEK_NUMBER[...] and FIRST[...]. A macro is its keyword in upper case with
// the bracket attached, its arguments, and the first "]" after the keyword.
// Each pass rewrites every occurrence of the identical macro text at once and
// searches again until the keyword is gone. A macro that cannot be rewritten
// (no "]", no separator, no kind...) raises ENelErro naming it.
// The passes read the statement with its literals put aside, so a macro's
// word inside a literal is data, and a "]" inside one does not end a macro.
#include <QString>

#include "NelTraducaoGuarda.h"

// LIST[expression, 'separator', ordering]: string aggregation.
QString TraduzMacroList(const QString& sql, const QString& driver, const TLiteraisGuardados& literais);
// HORA[value,flag]: with a false flag on Firebird, what follows a ten-character date.
QString TraduzMacroHora(const QString& sql, const QString& driver);
// HORA[...] written inside a literal, which is where a time value stands: each
// literal's macros are rewritten within it; a literal whose macro cannot be
// rewritten is left as written (it may be a value a user typed).
void TraduzMacroHoraNosLiterais(TLiteraisGuardados& literais, const QString& driver);
// WEEK_NUMBER[date]: the ISO week number.
QString TraduzMacroWeekNumber(const QString& sql, const QString& driver);
// FIRST[(SELECT ...) alias, 'E'|'I', n]: the first n rows, as a subquery (E)
// or inside the statement itself (I).
QString TraduzMacroFirst(const QString& sql, const QString& driver, const TLiteraisGuardados& literais);

// The four in the order the translation runs them.
QString TraduzMacros(const QString& sql, const QString& driver, TLiteraisGuardados& literais);

// A text read as a Boolean the way the ERP's platform reads one: a number
// (blanks around it allowed, the workstation's decimal separator) is true
// when not zero; otherwise "True" or "False" in any letter case. Anything
// else raises ENelErro with the conversion message.
bool TextoParaLogico(const QString& texto);
