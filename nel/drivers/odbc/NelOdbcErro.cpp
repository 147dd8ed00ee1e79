#include "NelOdbcErro.h"

#include <sqlext.h>
#include <sqlucode.h>

TDiagnosticoOdbc LeDiagnostico(SQLSMALLINT tipo, SQLHANDLE handle) {
  TDiagnosticoOdbc d;
  QStringList textos;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR estado[6] = {};
    SQLINTEGER nativo = 0;
    SQLWCHAR texto[2048];
    SQLSMALLINT tamanho = 0;
    const SQLRETURN r = SQLGetDiagRecW(tipo, handle, i, estado, &nativo, texto, 2048, &tamanho);
    if (!SQL_SUCCEEDED(r)) break;
    if (i == 1) {
      d.Estado = QString::fromUtf16(reinterpret_cast<const char16_t*>(estado), 5);
      d.Nativo = nativo;
    }
    const QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), qMin<int>(tamanho, 2047)).trimmed();
    if (!t.isEmpty() && !textos.contains(t)) textos << t;
  }
  d.Texto = textos.join(QLatin1Char('\n'));
  if (d.Texto.isEmpty()) d.Texto = QStringLiteral("Erro ODBC sem diagnóstico.");
  return d;
}

TNelCausaErro CausaOdbc(const TDiagnosticoOdbc& d) {
  // PostgreSQL: 40P01 deadlock, 40001 serialization failure, 55P03 lock not
  // available (NOWAIT), 57014 cancelled. Oracle: ORA-00060, ORA-08177, ORA-00054, ORA-01013.
  if (d.Estado == QLatin1String("40P01") || d.Estado == QLatin1String("40001") || d.Nativo == 60 || d.Nativo == 8177)
    return TNelCausaErro::Deadlock;
  if (d.Estado == QLatin1String("55P03") || d.Nativo == 54) return TNelCausaErro::ConflitoBloqueio;
  if (d.Estado == QLatin1String("57014") || d.Estado == QLatin1String("HY008") || d.Nativo == 1013)
    return TNelCausaErro::Cancelado;
  // The link broke: SQLSTATE class 08 (08S01 communication link failure,
  // 08007 while a commit was on its way), PostgreSQL 57P01-57P03 (session
  // ended by the administrator, the server shutting down or restarting);
  // Oracle ORA-00028 session killed, ORA-01012 not logged on, ORA-03113/03114/03135.
  if (d.Estado.startsWith(QLatin1String("08")) || d.Estado == QLatin1String("57P01") ||
      d.Estado == QLatin1String("57P02") || d.Estado == QLatin1String("57P03") || d.Nativo == 28 || d.Nativo == 1012 ||
      d.Nativo == 3113 || d.Nativo == 3114 || d.Nativo == 3135)
    return TNelCausaErro::ConexaoPerdida;
  return TNelCausaErro::Outra;
}

void FalhaOdbc(SQLSMALLINT tipo, SQLHANDLE handle) {
  const TDiagnosticoOdbc d = LeDiagnostico(tipo, handle);
  const TNelCausaErro causa = CausaOdbc(d);
  // As on Firebird: a lock conflict reads as a deadlock, so TryExecSQL retries it.
  QString texto = d.Texto;
  if (causa == TNelCausaErro::ConflitoBloqueio && !texto.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
    texto = QStringLiteral("deadlock: ") + texto;
  throw ENelErroDriver(texto, causa, d.Nativo);
}

void VerificaOdbc(SQLRETURN retorno, SQLSMALLINT tipo, SQLHANDLE handle) {
  if (retorno == SQL_SUCCESS || retorno == SQL_SUCCESS_WITH_INFO || retorno == SQL_NO_DATA) return;
  if (retorno == SQL_INVALID_HANDLE) throw ENelErroDriver(QStringLiteral("ODBC: handle inválido."));
  FalhaOdbc(tipo, handle);
}
