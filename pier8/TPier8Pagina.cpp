/*
 * Keeps the order list and its items, fills them from the database, sends the selected orders and
 * brings new statuses back. A run works either on the list itself or on copies: CopiaParaRodada,
 * then TransmitePedidos on the copies, then AplicaRodada, in that order. Both ways meet in
 * Transmite, which refuses to start while the last reading of the settings left an error.
 * AplicaRodada and SelecionaTodos detach the after-scroll event while they walk the list, because
 * it refilters the items at each move.
 */
#include "TPier8Pagina.h"

#include <QHash>
#include <QScopeGuard>

#include "NelAguarde.h"
#include "NelExcecao.h"
#include "TPier8Lista.h"
#include "untDMEDI.h"

TPier8Pagina::TPier8Pagina(TNelDatabase* base) : FBase(base) {
  tbPierPed.SetName(QStringLiteral("tbPierPed"));
  tbPierPedItens.SetName(QStringLiteral("tbPierPedItens"));
  // The event captures `this`, so the page must stay at one address while its sets are in use.
  tbPierPed.AfterScroll = [this](TNelRecordSet&) { FiltraItensDoPedido(tbPierPed, tbPierPedItens); };
}

void TPier8Pagina::ConsultaPedidos(const TFiltroPier8& filtro) {
  const TPier8Consulta consulta(filtro, [this](const QString& t) { return DBLocal(t); });
  ConsultaPedidosPier8(FBase, consulta, tbPierPed, tbPierPedItens);
}

QString TPier8Pagina::CarregaConfig(const QString& sCaminhoIni) {
  FErroConfig.clear();
  try {
    Config = CarregaConfigPier8(sCaminhoIni);
  } catch (const ENelErro& e) {
    // CarregaConfigPier8 threw before the assignment, so Config still holds the former settings;
    // they are dropped so that none outlives the failed reading.
    Config = TConfigPier8();
    FErroConfig = e.Mensagem();
  }
  return FErroConfig;
}

std::unique_ptr<TPier8TransporteCurl> TPier8Pagina::NovoTransporte() const {
  return std::make_unique<TPier8TransporteCurl>(Config.CertificadoCA, LimitesPier8(Config.TempoLimite));
}

QList<TEnvioPier8> TPier8Pagina::TransmitePedidos(TPier8Transporte* transporte, const QString& sTituloJanela,
                                                  TNelControle* controle) {
  return Transmite(tbPierPed, tbPierPedItens, transporte, sTituloJanela, controle);
}

QList<TEnvioPier8> TPier8Pagina::TransmitePedidos(TRodada& rodada, TPier8Transporte* transporte,
                                                  const QString& sTituloJanela, TNelControle* controle) {
  return Transmite(rodada.Pedidos, rodada.Itens, transporte, sTituloJanela, controle);
}

namespace {
void Copia(const TNelRecordSet& origem, TNelRecordSet& copia) {
  copia.SetData(origem.Data());
  copia.SetIndexFieldNames(origem.IndexFieldNames());
}
}  // namespace

void TPier8Pagina::CopiaParaRodada(TRodada& rodada) const {
  Copia(tbPierPed, rodada.Pedidos);
  Copia(tbPierPedItens, rodada.Itens);
}

// The run leaves the list as a run on the list itself does: the statuses it
// moved, the current order the last one, its items shown. A run that moved
// nothing leaves the list where it stood.
void TPier8Pagina::AplicaRodada(TRodada& rodada) {
  if (!tbPierPed.Active() || tbPierPed.IsEmpty() || !rodada.Pedidos.Active()) return;
  QHash<QString, QString> status;
  // Bound once before the loop, the two fields answer for whichever record is current.
  const TNelField& numero = rodada.Pedidos.FieldByName(QStringLiteral("NUMERO"));
  const TNelField& statusCopia = rodada.Pedidos.FieldByName(QStringLiteral("STATUS_EDI"));
  for (rodada.Pedidos.First(); !rodada.Pedidos.Eof(); rodada.Pedidos.Next())
    status.insert(numero.AsString(), statusCopia.AsString());
  const auto evento = std::move(tbPierPed.AfterScroll);
  // A moved-from event has no guaranteed value, so it is cleared explicitly.
  tbPierPed.AfterScroll = nullptr;
  const TNelBookmark onde = tbPierPed.GetBookmark();
  int mudados = 0;
  {
    TNelAguarde aguarde(tbPierPed, TNelAguarde::SemCursor);
    // The run sent the ticked orders a filter hides too: their statuses move as well.
    const bool filtrado = tbPierPed.Filtered();
    if (filtrado) tbPierPed.SetFiltered(false);
    TNelField& n = tbPierPed.FieldByName(QStringLiteral("NUMERO"));
    TNelField& s = tbPierPed.FieldByName(QStringLiteral("STATUS_EDI"));
    for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next()) {
      const auto novo = status.constFind(n.AsString());
      // Orders outside the run and equal statuses are passed over, so `mudados` counts real
      // changes: with 1 in both places nothing is edited.
      if (novo == status.constEnd() || *novo == s.AsString()) continue;
      tbPierPed.Edit();
      s.SetAsString(*novo);
      tbPierPed.Post();
      ++mudados;
    }
    if (filtrado) tbPierPed.SetFiltered(true);
    if (!mudados && tbPierPed.BookmarkValid(onde)) tbPierPed.GotoBookmark(onde);
  }
  tbPierPed.AfterScroll = evento;
  // The walk ran with the event detached, so the items are refiltered by hand for the order now
  // current. With no change the items still match the order the bookmark restored.
  if (mudados && evento) evento(tbPierPed);
}

QList<TEnvioPier8> TPier8Pagina::Transmite(TNelRecordSet& ped, TNelRecordSet& itens, TPier8Transporte* transporte,
                                           const QString& sTituloJanela, TNelControle* controle) {
  if (!FErroConfig.isEmpty()) throw ENelErro(FErroConfig);
  // This exit and the one above come before `guarda`, so EnviosDaRodada goes on giving the
  // previous run's orders.
  if (!ped.Active()) return {};
  // Declared before `transmissao`, as `reserva` is: the run works through both, and locals are
  // destroyed in reverse order.
  std::unique_ptr<TPier8TransporteCurl> proprio;
  if (!transporte) {
    proprio = NovoTransporte();
    transporte = proprio.get();
  }
  // Claims and statuses go through a connection of their own, so that no
  // other run can post an order while this one holds it.
  TPier8ReservaBanco reserva(FBase, DBLocal(QStringLiteral("PEDIDO")));
  TPier8Transmissao transmissao(
      Config, *transporte, [&reserva](const QString& n, const QString& s) { return reserva.GravaStatus(n, s); },
      sTituloJanela);
  transmissao.DefineReserva(&reserva);
  transmissao.DefineControle(controle);
  // Kept also when the run ends on a lost connection: the orders it got to.
  const auto guarda = qScopeGuard([&] { FEnviosDaRodada = transmissao.Envios(); });
  transmissao.TransmitePedidos(ped, itens);
  return transmissao.Envios();
}

void TPier8Pagina::SelecionaTodos() {
  if (!tbPierPed.Active()) return;
  const auto evento = std::move(tbPierPed.AfterScroll);
  tbPierPed.AfterScroll = nullptr;
  {
    TNelAguarde aguarde(tbPierPed, TNelAguarde::SemCursor);
    // Only the records the current filter shows are visited; AplicaRodada lifts the filter, this
    // walk does not.
    for (tbPierPed.First(); !tbPierPed.Eof(); tbPierPed.Next()) {
      tbPierPed.Edit();
      tbPierPed.FieldByName("SEL").SetAsString(QStringLiteral("S"));
      tbPierPed.Post();
    }
  }
  tbPierPed.AfterScroll = evento;
  // The event is back in place by now, so this move brings up the first order's items.
  tbPierPed.First();
}

QStringList TPier8Pagina::SqlPesquisaCliente() const {
  return {QStringLiteral("SELECT ENTIDADE.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("ENTIDADE")) + QStringLiteral(" ENTIDADE ")};
}

// The INNER JOIN on NOTA leaves out orders with no invoice. The outer SELECT gives plain column
// names, so a condition added after it needs no table alias.
QStringList TPier8Pagina::SqlPesquisaPedido() const {
  return {QStringLiteral("SELECT NUMERO, CODCLI, NOME"),
          QStringLiteral("FROM ("),
          QStringLiteral("SELECT PED.NUMERO, PED.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("PEDIDO")) + QStringLiteral(" PED "),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("ENTIDADE")) +
              QStringLiteral(" ENTIDADE ON (ENTIDADE.CODCLI = PED.CODCLI)"),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("NOTA")) +
              QStringLiteral(" NOTA ON (PED.NOTA = NOTA.FATURA))")};
}

// The mirror of the order search: an invoice appears only when some order names it in PED.NOTA,
// and once for each such order.
QStringList TPier8Pagina::SqlPesquisaNota() const {
  return {QStringLiteral("SELECT FATURA, CODCLI, NOME "),
          QStringLiteral("FROM ("),
          QStringLiteral("SELECT NOTA.FATURA, NOTA.CODCLI, ENTIDADE.NOME"),
          QStringLiteral("FROM ") + DBLocal(QStringLiteral("NOTA")) + QStringLiteral(" NOTA "),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("ENTIDADE")) +
              QStringLiteral(" ENTIDADE ON (ENTIDADE.CODCLI = NOTA.CODCLI)"),
          QStringLiteral("INNER JOIN ") + DBLocal(QStringLiteral("PEDIDO")) +
              QStringLiteral(" PED ON (NOTA.FATURA = PED.NOTA))")};
}
