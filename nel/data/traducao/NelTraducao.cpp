/*
 * Runs a statement through the whole dialect translation. TraduzDialeto puts the string literals
 * aside, applies the common renames, then the Oracle or PostgreSQL block, the macros and the
 * literal pass, and finally restores the literals. The two blocks share TraduzFuncoesUDF, which
 * takes the server's own names as arguments; Firebird passes through neither block. Several steps
 * match plain substrings, so their order and the exact text searched for matter.
 */
#include "NelTraducao.h"

#include "NelExcecao.h"
#include "NelMacros.h"
#include "NelSqlTexto.h"
#include "NelTraducaoTexto.h"

using namespace NelTexto;

namespace {
bool Contem(const QString& texto, const char* palavra) { return Pos(QLatin1String(palavra), texto) > 0; }
// Only the text is upper-cased, so palavra must be given in capitals.
bool ContemMaiusc(const QString& texto, const char* palavra) {
  return Pos(QLatin1String(palavra), Maiusculas(texto)) > 0;
}
QString Troca(const QString& s, const char* de, const char* para) {
  return TodasQualquerCaixa(s, QLatin1String(de), QLatin1String(para));
}

// The UDF_ functions that stay UDF_ on Firebird and become built-ins elsewhere;
// the NVL rewrite builds funcaoNvl, udf_copy becomes copia.
QString TraduzFuncoesUDF(QString s, const QString& funcaoNvl, const char* copia) {
  if (!ContemMaiusc(s, "UDF_")) return s;
  s = Troca(s, "UDF_STRIP", "REPLACE");
  s = Troca(s, "UDF_ROUNDDEC", "ROUND");
  // Must precede the UDF_MINUTE step, whose plain search would also match the start of
  // UDF_MINUTESBETWEEN.
  s = TraduzMinutesBetween(s);
  s = TraduzNvl(s, funcaoNvl);
  // Rewrites the first call found: "UDF_HOUR(X)" becomes "(TO_CHAR((X),'HH24'))".
  s = TraduzFormaCaractere(s, QStringLiteral("UDF_HOUR"), QStringLiteral("HH24"));
  s = TraduzFormaCaractere(s, QStringLiteral("UDF_MINUTE"), QStringLiteral("MI"));
  s = TraduzFormaCaractere(s, QStringLiteral("UDF_DAYNAME"), QStringLiteral("DAY"));
  // One run handles one call, so this repeat reaches a second UDF_DAYNAME.
  s = TraduzFormaCaractere(s, QStringLiteral("UDF_DAYNAME"), QStringLiteral("DAY"));
  return Troca(s, "udf_copy", copia);
}
}  // namespace

// The name is compared with letter case, and Oracle keeps unquoted names in capitals; the alias
// expansion passes it upper-cased.
QStringList SQLColunasTabela(const QString& tabela, bool bSemLob) {
  QStringList linhas{QStringLiteral("SELECT T.COLUMN_NAME AS NmCampo FROM USER_TAB_COLUMNS t"),
                     QStringLiteral("WHERE t.TABLE_NAME = ") + QuotedStr(tabela)};
  if (bSemLob) linhas << QStringLiteral("AND Ltrim(Rtrim(T.DATA_TYPE)) NOT IN ('BLOB', 'CLOB')");
  linhas << QStringLiteral("ORDER BY T.COLUMN_ID");
  return linhas;
}

QString TrocaDescending(const QString& sql) { return Troca(sql, "DESCENDING", "DESC"); }

QString RenomeiaFuncoesUDF(const QString& sql) {
  if (!ContemMaiusc(sql, "UDF_")) return sql;
  QString s = Troca(sql, "udf_len", "char_length");
  s = Troca(s, "udf_trim", "trim");
  s = Troca(s, "udf_replace", "replace");
  // The "(" in the search keeps UDF_DAYNAME out of reach, and the call's own ")" closes the
  // EXTRACT.
  s = Troca(s, "UDF_DAY(", "EXTRACT(DAY FROM ");
  s = Troca(s, "UDF_MONTH(", "EXTRACT(MONTH FROM ");
  s = Troca(s, "UDF_YEAR(", "EXTRACT(YEAR FROM ");
  s = Troca(s, "UDF_TRUNC", "TRUNC");
  return Troca(s, "UDF_UPPER", "UPPER");
}

QString TraduzBlocoOracle(const QString& sql, const TLiteraisGuardados& literais, const TColunasTabela& colunas) {
  QString s = TrataStringVazia(sql, literais.Marca(QStringLiteral("''")));
  s = Troca(s, "current_date", "sysdate");
  // A time stamp goes through current_time and back; a bare time becomes a time stamp.
  s = Troca(s, "current_timestamp", "current_time");
  // Without the detour, this search would also hit the start of current_timestamp and leave
  // "current_timestampstamp".
  s = Troca(s, "current_time", "current_timestamp");
  // Also catches the char_length that RenomeiaFuncoesUDF made from udf_len.
  s = Troca(s, "char_length", "length");
  s = Troca(s, "coalesce", "nvl");
  s = Troca(s, "ASCII_CHAR", "CHR");
  s = TraduzSubstring(s);
  s = TraduzFuncoesUDF(s, QStringLiteral("NVL("), "substr");
  if (ContemMaiusc(s, "SELECT")) {
    s = RemoveAS(s);
    s = ExpandeAlias(s, colunas);
  }
  if (ContemMaiusc(s, "POSITION(") || ContemMaiusc(s, "POSITION (")) s = TraduzPosition(s);
  return s;
}

QString TraduzBlocoPostgres(const QString& sql) {
  QString s = Troca(sql, "ASCII_CHAR", "CHR");
  // Runs before udf_copy becomes SUBSTRING; otherwise those comma-style calls would be searched
  // for a FROM and a FOR.
  s = TraduzSubstring(s);
  // The name carries its "(": "UDF_NVL(X)" becomes "COALESCE(X,0)".
  return TraduzFuncoesUDF(s, QStringLiteral("COALESCE("), "SUBSTRING");
}

QString TraduzDialeto(const QString& sql, const QString& driver, const TColunasTabela& colunas) {
  // Declared outside the try so that the handler can still restore literals in the message.
  TLiteraisGuardados literais(sql);
  try {
    QString s = TrocaDescending(literais.Texto());
    s = RenomeiaFuncoesUDF(s);
    if (Contem(driver, "Ora")) s = TraduzBlocoOracle(s, literais, colunas);
    if (Contem(driver, "PG")) s = TraduzBlocoPostgres(s);
    s = TraduzMacros(s, driver, literais);
    s = TraduzLiterais(s, driver, literais);
    // Restoring comes after the last rewrite, as an earlier return would expose the literals to
    // the searches.
    return TextoComoLinhas(literais.Devolve(s));
  } catch (const ENelErro& e) {
    // A malformed macro is quoted in its message as the developer wrote it;
    // any other error (the data dictionary's) goes on as it is.
    const QString mensagem = literais.Devolve(e.Mensagem());
    // An unchanged message held no mark, so the original exception object goes on.
    if (mensagem == e.Mensagem()) throw;
    throw ENelErro(mensagem);
  }
}
