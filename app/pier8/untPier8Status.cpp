/*
 * Writes an order's STATUS_EDI through an SQL function supplied by the caller and logs the
 * outcome, turning a failure into false instead of an exception.
 */
#include "untPier8Status.h"

#include <stdexcept>

#include "untFuncoes.h"
#include "untPier8Mensagens.h"

namespace {
// A quoted SQL literal: single quotes around, embedded single quotes doubled.
QString Literal(QString valor) {
  // Doubling keeps the value inside its quotes: D'Avila becomes 'D''Avila'.
  return QLatin1Char('\'') + valor.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
}  // namespace

QStringList SqlAtualizaStatusPedido(const QString& sTabelaPedido, const QString& sNumero, const QString& sStatus) {
  return {QStringLiteral("UPDATE ") + sTabelaPedido + QStringLiteral(" SET "),
          QStringLiteral("STATUS_EDI = ") + Literal(sStatus), QStringLiteral("WHERE NUMERO = ") + Literal(sNumero)};
}

bool AtualizaStatusPedido(const QString& sNumero, const QString& sStatus, const QString& sTabelaPedido,
                          const TExecutaSqlPier8& executaSql) {
  try {
    // A missing function takes the same path as a failed statement: the catch below logs it and
    // returns false.
    if (!executaSql) throw std::runtime_error("sem conexão");
    executaSql(SqlAtualizaStatusPedido(sTabelaPedido, sNumero, sStatus));
  } catch (...) {
    RegistraLog(Pier8Msg::StatusNaoAtualizado(sNumero), Pier8Msg::TituloStatus, QStringLiteral("E"));
    return false;
  }
  // Reached only when executaSql raised nothing.
  RegistraLog(Pier8Msg::StatusAtualizado(sNumero, sStatus), Pier8Msg::TituloStatus, QStringLiteral("I"));
  return true;
}
