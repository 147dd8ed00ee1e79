/*
 * Builds the texts that the data layer shows or logs, each from a function that keeps no state.
 * The functions are inline so that several source files can include them without duplicate
 * definitions. Server errors and SQL are joined by plain concatenation, so a "%1" inside them
 * stays as it is.
 */
#pragma once
// The messages of the data-access layer, in one place for the code and the tests.
#include <QString>

inline QString MsgConexaoPaiNaoExiste() { return QStringLiteral("Conexão pai não existe."); }
// The bare CR puts the server's text on a line of its own; GravaLogSQL would turn it into a blank.
inline QString MsgErroAbrirBase(const QString& erro) { return QStringLiteral("Erro ao abrir a base \r") + erro; }
inline QString MsgConexaoFechada() { return QStringLiteral("A conexão com o banco de dados não está aberta."); }
inline QString MsgSemTransacao() { return QStringLiteral("Nenhuma transação ativa."); }
inline QString MsgSemConexaoQuery() {
  return QStringLiteral("A consulta não tem conexão com o banco de dados (Database não definido).");
}
inline QString MsgErroOpen(const QString& erro) { return QStringLiteral("Erro NelQuery.Open: ") + erro; }
// Two CRs leave an empty line between the heading and the statement.
inline QString MsgProvavelDeadlock(const QString& sql) {
  return QStringLiteral("ERRO PROVÁVEL DE DEADLOCK :\r\r") + sql;
}
inline QString LogExecSQL(const QString& erro, const QString& sql) {
  return QStringLiteral("ExecSQL (") + erro + QStringLiteral("): ") + sql;
}
// The attempt number is printed as passed: attempt 2 with error E and statement S gives
// "TryExecSQL (Tentativa: 2) (E): S".
inline QString LogTryExecSQL(int tentativa, const QString& erro, const QString& sql) {
  return QStringLiteral("TryExecSQL (Tentativa: ") + QString::number(tentativa) + QStringLiteral(") (") + erro +
         QStringLiteral("): ") + sql;
}
inline QString MsgSemResultado() { return QStringLiteral("O comando não retorna um conjunto de dados."); }
inline QString MsgSemDriver() { return QStringLiteral("Nenhum driver de banco de dados definido."); }
// The quotes make an empty identifier visible in the message.
inline QString MsgDriverDesconhecido(const QString& driverId) {
  return QStringLiteral("Driver de banco de dados desconhecido: \"%1\".").arg(driverId);
}
// servidor: the server and database (DescricaoServidor); causa: the server's or the client's text.
inline QString MsgConexaoPerdida(const QString& servidor, const QString& causa) {
  return QStringLiteral("A conexão com o banco de dados foi perdida: ") + servidor + QStringLiteral(": ") + causa;
}
