#pragma once
// The statement behind "Consultar" on the Pier8 page: the pending part
// (per item code, the ordered quantity of the order's lines with nothing
// invoiced) and the invoiced part (orders of invoices with a stored NF-e XML,
// each of their item codes once with quantity 0), chosen and filtered by the
// page's controls. Only the ERP columns of docs/contrato-erp.md are read.
#include <QDate>
#include <QStringList>
#include <functional>

struct TFiltroPier8 {
  int Pedidos = 0;  // rgPedidos: 0 Todos, 1 Pendentes, 2 Faturados/NF
  int Envio = 0;    // rgEnvio: 0 Todos, 1 Enviados, 2 Não Enviados
  QDate De = QDate(2000, 1, 1);
  QDate Ate = QDate(2050, 12, 31);
  QString Cliente;  // edtCodCliPier
  QString Nota;     // edtNotaPier
  QString Pedido;   // edtPedidoPier
};

class TPier8Consulta {
 public:
  using TDBLocal = std::function<QString(const QString&)>;

  TPier8Consulta(TFiltroPier8 filtro, TDBLocal dbLocal);

  void MontaSQLPendentes(QStringList& sql) const;
  void MontaSQLFaturados(QStringList& sql) const;
  // The whole statement of "Consultar", ending in "ORDER BY 1".
  QStringList MontaSQL() const;

 private:
  void FiltrosComuns(QStringList& sql) const;
  void JuncoesItens(QStringList& sql) const;
  void JuncoesCliente(QStringList& sql) const;

  TFiltroPier8 FFiltro;
  TDBLocal T;
};
