#include "NelCatalogo.h"

#include "NelSqlTexto.h"

namespace {
// Only the schemas on PostgreSQL's search path: another schema's table of the same name is not ours.
const char* const kEsquemaPostgres = " AND table_schema = ANY (current_schemas(false))";
}  // namespace

QString SqlExisteTabela(const QString& driver, const QString& tabela) {
  if (driver == QLatin1String("Ora"))
    return QStringLiteral("SELECT 1 FROM USER_TABLES WHERE TABLE_NAME = ") + QuotedStr(tabela);
  if (driver == QLatin1String("PG"))
    return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE UPPER(table_name) = ") + QuotedStr(tabela) +
           QLatin1String(kEsquemaPostgres);
  return QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ") + QuotedStr(tabela);
}

QString SqlExisteCampo(const QString& driver, const QString& tabela, const QString& campo) {
  if (driver == QLatin1String("Ora"))
    return QStringLiteral("SELECT 1 FROM USER_TAB_COLUMNS WHERE TABLE_NAME = ") + QuotedStr(tabela) +
           QStringLiteral(" AND COLUMN_NAME = ") + QuotedStr(campo);
  if (driver == QLatin1String("PG"))
    return QStringLiteral("SELECT 1 FROM information_schema.columns WHERE UPPER(table_name) = ") + QuotedStr(tabela) +
           QStringLiteral(" AND UPPER(column_name) = ") + QuotedStr(campo) + QLatin1String(kEsquemaPostgres);
  return QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS R WHERE R.RDB$RELATION_NAME = ") + QuotedStr(tabela) +
         QStringLiteral(" and R.RDB$FIELD_NAME = ") + QuotedStr(campo);
}
