#include "NelArqLocal.h"

#include "NelSqlTexto.h"

QStringList SqlArqLocal(const QString& sNome) {
  return {QStringLiteral("SELECT ARQUIVO FROM ARQLOCAL WHERE (ARQUIVO LIKE ") + QuotedStr(sNome.toUpper() + "_%"),
          QStringLiteral("AND UDF_LEN(ARQUIVO) = (UDF_LEN(") + QuotedStr(sNome) + QStringLiteral(")+4)) "),
          QStringLiteral("OR (ARQUIVO = ") + QuotedStr(sNome) + QStringLiteral(") "),
          QStringLiteral("ORDER BY ARQUIVO DESCENDING ")};
}

QString TrocaMarcadores(QString sSQL, const TResolveNome& Resolve) {
  int inicio = 0;
  for (;;) {
    const int abre = sSQL.indexOf(QLatin1Char('{'), inicio);
    if (abre < 0) break;
    // A stray "}" before the "{" must not stop the walk nor make it loop for ever.
    const int fecha = sSQL.indexOf(QLatin1Char('}'), abre + 1);
    if (fecha < 0) break;
    const QString sNome = sSQL.mid(abre + 1, fecha - abre - 1).trimmed();
    sSQL.remove(abre, fecha - abre + 1);
    QString sTabela;
    if (!sNome.isEmpty()) {
      sTabela = Resolve(sNome);
      sSQL.insert(abre, sTabela);
    }
    inicio = abre + sTabela.size();
  }
  return sSQL;
}
