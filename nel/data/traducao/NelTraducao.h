#pragma once
// Translation of the application's SQL dialect (Firebird SQL with UDF_
// functions, bracket macros, NEL_BLOB and month-first date literals) into the
// dialect of the connected server. Purely textual: every step searches the
// whole text and rewrites it; the steps run in a fixed order, each on the
// output of the one before. Every step is a function of the text and the
// connection's driver name ("FB", "Ora", "PG"). The steps see the statement
// with its string literals put aside (TLiteraisGuardados): a value typed by a
// user is never rewritten nor split, only the steps whose job is a literal
// (month-first dates, comparisons with '', HORA[...] written inside quotes)
// touch one, and each keeps it one literal.
#include <QString>
#include <QStringList>
#include <functional>

#include "NelTraducaoGuarda.h"

// The data dictionary as the alias expansion asks it: the column names of a
// table, in column order, BLOB and CLOB columns left out. The query answers it
// by opening the lines of SQLColunasTabela on the same connection; a database
// error propagates out of the translation.
using TColunasTabela = std::function<QStringList(const QString& tabela)>;

// The four SQL lines that list a table's columns (the third only when LOB
// columns are left out). The table name is written as a quoted literal.
QStringList SQLColunasTabela(const QString& tabela, bool bSemLob = true);

// The whole pipeline: DESCENDING, the UDF_ renames, the Oracle or PostgreSQL
// block, the macros and the literal pass. The result is the text as the SQL
// lines hold it (lines joined by CR LF, one after the last). Without a column
// provider the alias expansion is skipped. Malformed macros and a HORA[...]
// flag that is not a Boolean raise ENelErro.
QString TraduzDialeto(const QString& sql, const QString& driver, const TColunasTabela& colunas = {});

// The steps, in the order TraduzDialeto runs them, on the statement with its
// literals put aside.
QString TrocaDescending(const QString& sql);
QString RenomeiaFuncoesUDF(const QString& sql);  // when the text holds "UDF_"
QString TraduzBlocoOracle(const QString& sql, const TLiteraisGuardados& literais, const TColunasTabela& colunas = {});
QString TraduzBlocoPostgres(const QString& sql);

// Pieces of the Oracle and PostgreSQL blocks.
// Comparisons with '' of a whole statement; the second form works on the
// statement with its literals put aside, vazio being the mark of ''.
QString TrataStringVazia(const QString& sql);
QString TrataStringVazia(const QString& sql, QChar vazio);
QString TraduzSubstring(const QString& sql);
// Position in r of the ")" that closes r's first character, taken as "(";
// 1 when nothing closes it.
qsizetype FechaParenteses(const QString& r);
QString TraduzMinutesBetween(const QString& sql);
QString TraduzNvl(const QString& sql, const QString& funcao);  // funcao: "NVL(" or "COALESCE("
QString TraduzFormaCaractere(const QString& sql, const QString& nome, const QString& formato);
QString RemoveAS(const QString& sql);
QString ExpandeAlias(const QString& sql, const TColunasTabela& colunas);
// What replaces "alias.*": "." + first column, then alias + "." + each other one.
QString ListaColunas(const QString& alias, const QStringList& campos);
QString TraduzPosition(const QString& sql);

// The last pass (month-first date literals, day differences, weekday, NEL_BLOB).
QString TraduzLiterais(const QString& sql, const QString& driver, TLiteraisGuardados& literais);
