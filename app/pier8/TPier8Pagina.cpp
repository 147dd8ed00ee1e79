/*
 * Drives the Pier8 order list: it queries orders and items into two record sets, marks orders for
 * sending and hands them to the transmission. The search fills tbPierPed and tbPierPedItens, and
 * the AfterScroll handler ties the two by refiltering the items when the order cursor moves.
 * Marking and sending work on the list already open and do nothing without one. Table names go
 * through DBLocal, so the SQL follows the company chosen.
 */
#include "TPier8Pagina.h"

#include "NelAguarde.h"
#include "NelQuery.h"
#include "NelTransaction.h"
#include "TPier8Lista.h"
#include "untDMEDI.h"
#include "untPier8Status.h"

TPier8Pagina::TPier8Pagina(TNelDatabase* base) : FBase(base) {
  tbPierPed.SetName(QStringLiteral("tbPierPed"));
  tbPierPedItens.SetName(QStringLiteral("tbPierPedItens"));
  tbPierPed.AfterScroll = [this](TNelRecordSet&) { FiltraItensDoPedido(tbPierPed, tbPierPedItens); };
}

void TPier8Pagina::btnPierConsClick(const TFiltroPier8& filtro) {
  const TPier8Consulta consulta(filtro, [this](const QString& t) { return DBLocal(t); });
  ConsultaPedidosPier8(FBase, consulta, tbPierPed, tbPierPedItens);
}

QList<TEnvioPier8> TPier8Pagina::btnPierTransClick(TPier8Transporte* transporte, const QString& sTituloJanela) {
  if (!tbPierPed.Active()) return {};
  // Holds the transport made here when the caller gives none. Declared before transmissao, it is
  // destroyed after it, so the borrowed pointer holds for the whole run.
  std::unique_ptr<TPier8TransporteCurl> proprio;
  if (!transporte) {
    proprio = std::make_unique<TPier8TransporteCurl>(Config.CertificadoCA);
    transporte = proprio.get();
  }
  TNelDatabase* base = FBase;
  auto executa = [base](const QStringList& linhas) {
    TNelQuery qry;
    qry.SetDatabase(base);
    for (const QString& l : linhas) qry.SQL().Add(l);
    qry.ExecSQL();
    // Committing after each statement keeps the status of an order already sent even if a later
    // one fails; the retaining form keeps the transaction context open.
    base->CommitRetaining();
  };
  TPier8Transmissao transmissao(Config, *transporte, GravadorStatusPier8(DBLocal(QStringLiteral("PEDIDO")), executa),
                                sTituloJanela);
  transmissao.btnPierTransClick(tbPierPed, tbPierPedItens);
  return transmissao.Envios();
}

void TPier8Pagina::SelecionaTodos() {
  if (!tbPierPed.Active()) return;
  // The handler is set aside because the loop visits every order and would refilter the items at
  // each step.
  const auto evento = std::move(tbPierPed.AfterScroll);
  tbPierPed.AfterScroll = nullptr;
  {
    TNelAguarde aguarde(tbPierPed, TNelAguarde::SemCursor);
    for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next()) {
      tbPierPed.Edit();
      tbPierPed.FieldByName("SEL").SetAsString(QStringLiteral("S"));
      tbPierPed.Post();
    }
  }
  tbPierPed.AfterScroll = evento;
  // With the handler back in place, this move filters the items to the first order again.
  tbPierPed.First();
}

QStringList TPier8Pagina::SqlPesquisaCliente() const {
  return {QStringLiteral("SELECT ENTIDADE.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("ENTIDADE")) + QStringLiteral(" ENTIDADE ")};
}

QStringList TPier8Pagina::SqlPesquisaPedido() const {
  // Both joins are inner, so an order without a matching row in ENTIDADE or NOTA is not listed.
  // The last line also closes the derived table.
  return {QStringLiteral("SELECT NUMERO, CODCLI, NOME"),
          QStringLiteral("FROM ("),
          QStringLiteral("SELECT PED.NUMERO, PED.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("PEDIDO")) + QStringLiteral(" PED "),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("ENTIDADE")) +
              QStringLiteral(" ENTIDADE ON (ENTIDADE.CODCLI = PED.CODCLI)"),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("NOTA")) +
              QStringLiteral(" NOTA ON (PED.NOTA = NOTA.FATURA))")};
}

QStringList TPier8Pagina::SqlPesquisaNota() const {
  // The same joins starting from NOTA: an invoice that two orders point to comes out twice.
  return {QStringLiteral("SELECT FATURA, CODCLI, NOME "),
          QStringLiteral("FROM ("),
          QStringLiteral("SELECT NOTA.FATURA, NOTA.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("NOTA")) + QStringLiteral(" NOTA "),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("ENTIDADE")) +
              QStringLiteral(" ENTIDADE ON (ENTIDADE.CODCLI = NOTA.CODCLI)"),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("PEDIDO")) +
              QStringLiteral(" PED ON (NOTA.FATURA = PED.NOTA))")};
}
