#pragma once
// Writes an order's transmission status (STATUS_EDI) to the ERP.
#include <QString>
#include <QStringList>
#include <functional>

// Runs the lines of one statement and commits keeping the transaction open
// (commit-retaining); raises on any failure. The window passes a TNelQuery on
// DMEDI.NelDatabase, the tests a connection of their own.
using TExecutaSqlPier8 = std::function<void(const QStringList& linhas)>;

// The three lines of the UPDATE, with the values as quoted SQL literals.
QStringList SqlAtualizaStatusPedido(const QString& sTabelaPedido, const QString& sNumero, const QString& sStatus);

// Runs the UPDATE on the order table of the company (sTabelaPedido, already
// resolved by DBLocal) and logs the outcome ("AtualizaStatusPedido"). A
// failure is logged only, save a lost connection (ENelConexaoPerdida), which
// ends the run and is raised again. Answers whether the status was written.
bool AtualizaStatusPedido(const QString& sNumero, const QString& sStatus, const QString& sTabelaPedido,
                          const TExecutaSqlPier8& executaSql);

// The status writer of the transmission (TPier8Transmissao::TGravaStatus):
// AtualizaStatusPedido on the given order table through the given runner.
inline std::function<bool(const QString&, const QString&)> GravadorStatusPier8(QString sTabelaPedido,
                                                                               TExecutaSqlPier8 executaSql) {
  return [tabela = std::move(sTabelaPedido), executa = std::move(executaSql)](const QString& n, const QString& s) {
    return AtualizaStatusPedido(n, s, tabela, executa);
  };
}
