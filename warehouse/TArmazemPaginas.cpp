/*
 * Holds the record sets behind the warehouse pages and moves rows between them and the TCorpEM
 * engine. A query takes over the data of the sets the engine gathered; the operator's mark in
 * SELECIONAR then decides which rows the Gravar methods hand back for the files. Two pairs are
 * master and detail: scrolling an invoice or order filters its items, and posting it copies its
 * mark to them. Loading these pairs and writing their files detaches those events first, and scope
 * guards attach them again on the way out.
 */
#include "TArmazemPaginas.h"

#include <QScopeGuard>

#include "NelAguarde.h"
#include "NelDialogos.h"
#include "NelSqlTexto.h"
#include "TPendenciasPedido.h"
#include "untCorpEMCampos.h"
#include "untCorpEMMensagens.h"

namespace {
const QString S = QStringLiteral("S");
const QString kSel = QStringLiteral("SELECIONAR");

// Reads a row by its index, so the current row stays where it is. A missing column gives an empty
// text, the same as an empty value.
QString Valor(const TNelRecordSet& t, int linha, const char* campo) {
  const TNelField* f = t.FindField(QString::fromLatin1(campo));
  return f ? t.Valor(linha, f->Index()).toString() : QString();
}

// The items visible under the detail filter take the master's mark.
void CopiaMarca(TNelRecordSet& mestre, TNelRecordSet& itens) {
  const QString marca = mestre.FieldByName(kSel).AsString();
  TNelAguarde aguarde(itens, TNelAguarde::SemCursor);
  // The mark is not part of the detail filter, so posting it drops no row from the walk. The set
  // is left past its last item.
  for (itens.First(); !itens.Eof(); itens.Next()) {
    itens.Edit();
    itens.FieldByName(kSel).SetAsString(marca);
    itens.Post();
  }
}

// A page's set takes the rows a gathering returned (none: it keeps its own).
void Recebe(TNelRecordSet& pagina, const std::unique_ptr<TNelClientDataSet>& consultado) {
  if (consultado) pagina.TomaDados(*consultado);
}

// The field of a row given by bookmark, read through a cursor of its own.
QString ValorNaLinha(TNelRecordSet& dados, TNelBookmark linha, const QString& campo) {
  TNelClientDataSet cursor;
  cursor.CloneCursor(dados, true);
  cursor.GotoBookmark(linha);
  return cursor.FieldByName(campo).AsString();
}

void Filtra(TNelRecordSet& t, const QString& filtro) {
  t.SetFiltered(false);
  t.SetFilter(filtro);
  t.SetFiltered(true);
}

// An invoice is known by three columns together, e.g. NOTAFISCAL = '12' AND CREDOR = '7' AND SERIE
// = '1'. By number alone, invoices of two creditors would show each other's items.
QString FiltroItensNota(const TNelRecordSet& nota) {
  return QStringLiteral("NOTAFISCAL = ") + QuotedStr(nota.FieldByName("NOTAFISCAL").AsString()) +
         QStringLiteral(" AND CREDOR = ") + QuotedStr(nota.FieldByName("CREDOR").AsString()) +
         QStringLiteral(" AND SERIE = ") + QuotedStr(nota.FieldByName("SERIE").AsString());
}

QString FiltroItensPedido(const TNelRecordSet& pedido) {
  return QStringLiteral("NUMERO = ") + QuotedStr(pedido.FieldByName("NUMERO").AsString());
}

// The detail set follows the master's current row and takes its mark; no
// filter detaches both events.
void LigaMestreDetalhe(TNelRecordSet& mestre, TNelRecordSet& itens, QString (*filtro)(const TNelRecordSet&),
                       bool bVoltaAoPrimeiro) {
  if (!filtro) {
    mestre.AfterScroll = nullptr;
    mestre.BeforePost = nullptr;
    return;
  }
  mestre.AfterScroll = [&itens, filtro](TNelRecordSet& m) { Filtra(itens, filtro(m)); };
  // Runs before the post, when the master's new mark can already be read, so the items are posted
  // ahead of their master.
  mestre.BeforePost = [&itens, bVoltaAoPrimeiro](TNelRecordSet& m) {
    CopiaMarca(m, itens);
    if (bVoltaAoPrimeiro) itens.First();
  };
}

// Rows already sent or confirmed keep their mark; only rows without a status
// and rows the operator sent back can be marked.
void RecusaMarcaEnviada(TNelField& campo) {
  // Runs as OnValidate of SELECIONAR, so it refuses clearing a mark as well as setting one. Cancel
  // drops the edit and Abort raises EAbort, which Marca turns into false.
  TNelRecordSet& t = *campo.DataSet();
  const QString status = t.FieldByName(QStringLiteral("STATUS")).AsString();
  if (!status.isEmpty() && status != QLatin1String("RETORNO")) {
    t.Cancel();
    Abort();
  }
}
}  // namespace

TArmazemPaginas::TArmazemPaginas(TCorpEM& motor) : FMotor(motor) {
  const std::pair<TNelClientDataSet*, void (*)(TNelRecordSet&)> conjuntos[] = {
      {&CDSMercadorias, CriaCamposMercadorias}, {&CDSNotaFiscais, CriaCamposNotaFiscais},
      {&CDSNotaItens, CriaCamposNotaItens},     {&CDSPedidos, CriaCamposPedidos},
      {&CDSItensPedido, CriaCamposItensPedido}, {&CDSNotasPedido, CriaCamposNotasPedido}};
  // Matched to conjuntos by position: a set added to one list needs its name at the same place in
  // the other.
  const char* const nomes[] = {"CDSMercadorias", "CDSNotaFiscais", "CDSNotaItens",
                               "CDSPedidos",     "CDSItensPedido", "CDSNotasPedido"};
  int i = 0;
  for (const auto& [conjunto, cria] : conjuntos) {
    conjunto->SetName(QString::fromLatin1(nomes[i++]));
    EsvaziaOuCria(*conjunto, cria);
  }
  CDSItensPedido.FieldByName("PRECO").SetDisplayFormat(QStringLiteral("0.00"));
  CDSNotasPedido.FieldByName("VALOR").SetDisplayFormat(QStringLiteral("0.00"));
  CDSPedidos.FieldByName(kSel).OnValidate = RecusaMarcaEnviada;
  CDSNotasPedido.FieldByName(kSel).OnValidate = RecusaMarcaEnviada;
  LigaEventosNotas(true);
  LigaEventosPedidos(true);
}

void TArmazemPaginas::LigaEventosNotas(bool ligar) {
  LigaMestreDetalhe(CDSNotaFiscais, CDSNotaItens, ligar ? FiltroItensNota : nullptr, false);
}

void TArmazemPaginas::LigaEventosPedidos(bool ligar) {
  LigaMestreDetalhe(CDSPedidos, CDSItensPedido, ligar ? FiltroItensPedido : nullptr, true);
}

void TArmazemPaginas::ConsultarMercadorias(const TFiltroMercadorias& filtro) {
  TNelAguarde aguarde;
  const TMercadoriasConsultadas consulta = FMotor.BuscaMercadorias(filtro);
  Recebe(CDSMercadorias, consulta.Mercadorias);
  CDSMercadorias.First();
}

// False means the warehouse check stopped the query; true says only that it ran, even when no rows
// came.
bool TArmazemPaginas::ConsultarNotasCompra(const TFiltroNotasCompra& filtro, INelProgresso& progresso,
                                           const QString& sTituloJanela) {
  if (!ConfereDepositoEntrada(filtro, sTituloJanela)) return false;
  TNotasCompraConsultadas consulta = FMotor.BuscaNotasFiscaisCompra(filtro, progresso);
  RecebeNotasCompra(consulta);
  return true;
}

bool TArmazemPaginas::ConfereDepositoEntrada(const TFiltroNotasCompra& filtro, const QString& sTituloJanela) {
  if (!filtro.SincEstoque || !filtro.Deposito.trimmed().isEmpty()) return true;
  MessageDlg(ArmazemMsg::DepositoEntrada, sTituloJanela);
  return false;
}

void TArmazemPaginas::RecebeNotasCompra(TNotasCompraConsultadas& consulta) {
  TNelAguarde aguarde;
  LigaEventosNotas(false);
  // Runs on exceptions too. The events have to be back before First, because it is the scroll that
  // filters the items to the first invoice.
  const auto religa = qScopeGuard([this] {
    LigaEventosNotas(true);
    CDSNotaFiscais.First();  // the items follow the first invoice
  });
  if (consulta.Notas) {
    // The items may still carry the filter of the previous invoice, which would hide the new rows.
    CDSNotaItens.SetFiltered(false);
    Recebe(CDSNotaFiscais, consulta.Notas);
    Recebe(CDSNotaItens, consulta.Itens);
  }
}

void TArmazemPaginas::ConsultarPedidos(const TFiltroPedidos& filtro, INelProgresso& progresso) {
  TPedidosConsultados consulta = FMotor.BuscaPedidos(filtro, progresso);
  RecebePedidos(consulta);
}

void TArmazemPaginas::RecebePedidos(TPedidosConsultados& consulta) {
  TNelAguarde aguarde;
  LigaEventosPedidos(false);
  TNelField& sel = CDSPedidos.FieldByName(kSel);
  // Validation stays off until the guard runs, so writing SELECIONAR here is not refused on rows
  // that already have a STATUS.
  sel.OnValidate = nullptr;
  const auto religa = qScopeGuard([this] {
    LigaEventosPedidos(true);
    CDSPedidos.FieldByName(kSel).OnValidate = RecusaMarcaEnviada;
    CDSPedidos.First();
    CDSNotasPedido.First();
  });
  if (consulta.Pedidos) {
    for (TNelRecordSet* t : {&CDSPedidos, &CDSItensPedido, &CDSNotasPedido}) t->SetFiltered(false);
    Recebe(CDSPedidos, consulta.Pedidos);
    Recebe(CDSItensPedido, consulta.Itens);
    Recebe(CDSNotasPedido, consulta.Notas);
  }
  MarcaPendencias(CDSPedidos);
}

// Orders with pending items are written only when the operator says so; on
// No they are left out of the run.
TGeracaoArquivos TArmazemPaginas::GravaPedidosPendentes() {
  QList<TNelBookmark> marcadas = LinhasMarcadas(CDSPedidos);
  QList<TNelBookmark> pendentes;
  {
    TNelClientDataSet cursor;
    // The bookmarks also fit a clone, and moving the clone leaves the page's current order alone.
    // A closed set has no marked rows, so the cursor left unopened is not moved.
    if (CDSPedidos.Active()) cursor.CloneCursor(CDSPedidos, true);
    for (TNelBookmark linha : marcadas) {
      cursor.GotoBookmark(linha);
      if (!cursor.FieldByName(QStringLiteral("PENDENCIAS")).AsString().isEmpty()) pendentes << linha;
    }
  }
  // With five marked orders of which two have pending items, No leaves three for the file and Yes
  // keeps all five. Without pending items nothing is asked.
  if (!pendentes.isEmpty() &&
      MessageDlg(PerguntaPendencias, ArmazemMsg::TituloCaixa, TNelIcone::Pergunta, mbYes | mbNo, mbNo) != mbYes)
    marcadas.removeIf([&pendentes](TNelBookmark linha) { return pendentes.contains(linha); });
  const TGeracaoArquivos resultado = FMotor.GeraArquivoPedido({CDSPedidos, marcadas}, CDSItensPedido);
  // The item set is left showing the last order's items.
  if (!resultado.Erro && !marcadas.isEmpty())
    Filtra(CDSItensPedido, QStringLiteral("NUMERO = ") +
                               QuotedStr(ValorNaLinha(CDSPedidos, marcadas.last(), QStringLiteral("NUMERO"))));
  return resultado;
}

// linha is a position counted from 1, not a particular order: 7 selects the seventh row by NUMERO,
// whichever row was seventh before. Zero or a number past the end selects nothing.
void TArmazemPaginas::RestauraPosicao(TNelRecordSet& dados, int linha) {
  dados.SetFiltered(false);
  dados.SetIndexFieldNames(QStringLiteral("NUMERO"));
  if (linha > 0 && linha <= dados.RecordCount()) dados.SetRecNo(linha);
}

TGeracaoArquivos TArmazemPaginas::GravarMercadorias() {
  TNelAguarde aguarde;
  return FMotor.GeraArquivoMercadoria({CDSMercadorias, LinhasMarcadas(CDSMercadorias, true)});
}

TGeracaoArquivos TArmazemPaginas::GravarNotasCompra() {
  TNelAguarde aguarde;
  LigaEventosNotas(false);
  const auto religa = qScopeGuard([this] {
    LigaEventosNotas(true);
    CDSNotaFiscais.First();
  });
  const TLinhasMarcadas itens{CDSNotaItens, LinhasMarcadas(CDSNotaItens)};
  const bool escreve = CDSNotaItens.Active() && !CDSNotaItens.IsEmpty() && !itens.Linhas.isEmpty();
  const TGeracaoArquivos resultado = FMotor.GeraArquivoNotaFiscaisCompra(itens);
  if (escreve) CDSNotaItens.SetIndexFieldNames(OrdemItensNotaCompra);  // the items as the files took them
  return resultado;
}

TGeracaoArquivos TArmazemPaginas::GravarPedidos(TOpcaoArquivoPedido opcao) {
  TNelAguarde aguarde;
  LigaEventosPedidos(false);
  // Guards run in reverse order: restaura moves the set while the events are still detached, then
  // religa attaches them. The other way round, that scroll would filter the items again and undo
  // the last-order filter left by GravaPedidosPendentes.
  const auto religa = qScopeGuard([this] { LigaEventosPedidos(true); });
  TNelRecordSet& dados = opcao == opNotasSaida ? static_cast<TNelRecordSet&>(CDSNotasPedido) : CDSPedidos;
  const int linha = dados.Active() ? dados.RecNo() : 0;
  const bool escreve = dados.Active() && !dados.IsEmpty() && !LinhasMarcadas(dados).isEmpty();
  // A run that got to the rows leaves its set on all rows, by order number.
  const auto restaura = qScopeGuard([&] {
    if (escreve && opcao != opNenhuma) RestauraPosicao(dados, linha);
  });
  switch (opcao) {
    case opPedidos:
      return GravaPedidosPendentes();
    case opCancelamentos:
      return FMotor.GeraArquivoPedidoCanc({CDSPedidos, LinhasMarcadas(CDSPedidos)});
    case opNotasSaida:
      return FMotor.GeraArquivoNotasSaida({CDSNotasPedido, LinhasMarcadas(CDSNotasPedido)});
    case opNenhuma:
      break;
  }
  return {};
}

// Walks a clone, so the page's current row does not move, and returns the bookmarks in the set's
// order. Without bSoVisiveis, marked rows hidden by the filter count too.
QList<TNelBookmark> TArmazemPaginas::LinhasMarcadas(TNelRecordSet& dados, bool bSoVisiveis) {
  QList<TNelBookmark> linhas;
  if (!dados.Active()) return linhas;
  TNelClientDataSet cursor;
  cursor.CloneCursor(dados, false);  // the set's order (and filter)
  if (!bSoVisiveis) cursor.SetFiltered(false);
  const TNelField& sel = cursor.FieldByName(kSel);
  for (cursor.First(); !cursor.Eof(); cursor.Next())
    if (sel.AsString() == S) linhas << cursor.GetBookmark();
  return linhas;
}

// True only if the row holds the wanted mark afterwards. A refusal by RecusaMarcaEnviada arrives
// as EAbort and gives false; other exceptions pass to the caller.
bool TArmazemPaginas::Marca(TNelRecordSet& dados, bool bMarcar) {
  try {
    dados.Edit();
    dados.FieldByName(kSel).SetAsString(bMarcar ? S : QStringLiteral("N"));
    if (dados.State() == dsEdit) dados.Post();
    return dados.FieldByName(kSel).AsString() == (bMarcar ? S : QStringLiteral("N"));
  } catch (const EAbort&) {
    if (dados.State() == dsEdit) dados.Cancel();
    return false;
  }
}

// An empty chaves takes every visible row. Asked for orders 10, 11 and 12 when only 10 and 11
// exist and 11 is already PROCESSADO, it marks 10 and adds 11 to recusados and 12 to ausentes.
// Neither list is cleared first.
void TArmazemPaginas::MarcaPorChave(TNelRecordSet& dados, const QString& sCampoChave, const QStringList& chaves,
                                    QStringList& recusados, QStringList& ausentes) {
  QStringList faltam = chaves;
  // For a master set the events must be attached: each step filters the items to the row, so that
  // Marca's post copies the mark to the right ones. A row hidden by a filter counts as absent.
  for (dados.First(); !dados.Eof(); dados.Next()) {
    const QString chave = dados.FieldByName(sCampoChave).AsString();
    if (!chaves.isEmpty() && !chaves.contains(chave)) continue;
    faltam.removeAll(chave);
    if (!Marca(dados, true) && !recusados.contains(chave)) recusados << chave;
  }
  ausentes << faltam;
  dados.First();
}

TCorLinha TArmazemPaginas::CorNotaCompra(const TNelRecordSet& notas, int linha) {
  return Valor(notas, linha, "SINC_ESTOQUE") == S ? TCorLinha::Verde : TCorLinha::Padrao;
}

TCorLinha TArmazemPaginas::CorNotaPedido(const TNelRecordSet& notas, int linha) {
  const QString status = Valor(notas, linha, "STATUS");
  if (status == QLatin1String("RECEBIDO") || status == QLatin1String("EMBARCADO")) return TCorLinha::Verde;
  if (status == QLatin1String("RETORNO") && !Valor(notas, linha, "REJEICAO").isEmpty()) return TCorLinha::Vermelho;
  return TCorLinha::Preto;
}

TCorLinha TArmazemPaginas::CorPedido(const TNelRecordSet& pedidos, int linha) {
  const QString status = Valor(pedidos, linha, "STATUS");
  for (const char* verde : {"PROCESSADO", "SEPARADO", "CANCELADO", "RECEBIDO", "EMBARCADO"})
    if (status == QLatin1String(verde)) return TCorLinha::Verde;
  // Unlike in CorNotaPedido, either sign alone is enough. Green was tested first, so a SEPARADO
  // order with a rejection text still shows green.
  if (status == QLatin1String("RETORNO") || !Valor(pedidos, linha, "REJEICAO").isEmpty()) return TCorLinha::Vermelho;
  return TCorLinha::Preto;
}

// The item's own Ok wins; next comes the status of the current order, which relies on the items
// shown being those of that order. With no current order the status is empty and REJEICAO alone
// decides.
TCorLinha TArmazemPaginas::CorItemPedido(int linha) const {
  const QString rejeicao = Valor(CDSItensPedido, linha, "REJEICAO");
  if (rejeicao == QLatin1String("Item Doc. Ok")) return TCorLinha::Verde;
  const int atual = CDSPedidos.LinhaAtual();
  const QString status = atual >= 0 ? Valor(CDSPedidos, atual, "STATUS") : QString();
  if (status == QLatin1String("SEPARADO") || status == QLatin1String("CANCELADO")) return TCorLinha::Verde;
  return rejeicao.isEmpty() ? TCorLinha::Preto : TCorLinha::Vermelho;
}
