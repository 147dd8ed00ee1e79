/*
 * Builds the UPDATE for one order's status, hands it to the caller's runner and reports the result
 * as a log line and a Boolean.
 */
#include "untPier8Status.h"

#include <stdexcept>

#include "NelExcecao.h"
#include "NelSqlTexto.h"
#include "untFuncoes.h"
#include "untPier8Mensagens.h"

QStringList SqlAtualizaStatusPedido(const QString& sTabelaPedido, const QString& sNumero, const QString& sStatus) {
  return {QStringLiteral("UPDATE ") + sTabelaPedido + QStringLiteral(" SET "),
          QStringLiteral("STATUS_EDI = ") + QuotedStr(sStatus), QStringLiteral("WHERE NUMERO = ") + QuotedStr(sNumero)};
}

bool AtualizaStatusPedido(const QString& sNumero, const QString& sStatus, const QString& sTabelaPedido,
                          const TExecutaSqlPier8& executaSql) {
  try {
    // An empty runner is turned into an ordinary failure: the catch-all below logs it and answers
    // false.
    if (!executaSql) throw std::runtime_error("sem conexão");
    executaSql(SqlAtualizaStatusPedido(sTabelaPedido, sNumero, sStatus));
  } catch (const ENelConexaoPerdida&) {
    // The run ends on it; the transmission tells what became of the order.
    throw;
  } catch (...) {
    RegistraLog(Pier8Msg::StatusNaoAtualizado(sNumero), Pier8Msg::TituloStatus, QStringLiteral("E"));
    return false;
  }
  // Logged outside the try, so an exception from this call is not taken for a failed UPDATE when
  // the statement has already run.
  RegistraLog(Pier8Msg::StatusAtualizado(sNumero, sStatus), Pier8Msg::TituloStatus, QStringLiteral("I"));
  return true;
}
