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

QString Valor(const TNelRecordSet& t, int linha, const char* campo) {
  const TNelField* f = t.FindField(QString::fromLatin1(campo));
  return f ? t.Valor(linha, f->Index()).toString() : QString();
}

// The items visible under the detail filter take the master's mark.
void CopiaMarca(TNelRecordSet& mestre, TNelRecordSet& itens) {
  const QString marca = mestre.FieldByName(kSel).AsString();
  TNelAguarde aguarde(itens, TNelAguarde::SemCursor);
  for (itens.First(); !itens.Eof(); itens.Next()) {
    itens.Edit();
    itens.FieldByName(kSel).SetAsString(marca);
    itens.Post();
  }
}

void Filtra(TNelRecordSet& t, const QString& filtro) {
  t.SetFiltered(false);
  t.SetFilter(filtro);
  t.SetFiltered(true);
}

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
  mestre.BeforePost = [&itens, bVoltaAoPrimeiro](TNelRecordSet& m) {
    CopiaMarca(m, itens);
    if (bVoltaAoPrimeiro) itens.First();
  };
}

// Rows already sent or confirmed keep their mark; only rows without a status
// and rows the operator sent back can be marked.
void RecusaMarcaEnviada(TNelField& campo) {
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

void TArmazemPaginas::ConsultarMercadorias(const QString& sCodigo, const QString& sDeposito) {
  TNelAguarde aguarde;
  FMotor.sFCodigo = sCodigo;
  FMotor.sFDeposito = sDeposito;
  FMotor.BuscaMercadorias(CDSMercadorias);
}

bool TArmazemPaginas::ConsultarNotasCompra(const TFiltroNotasCompra& filtro, IProgressoArmazem& progresso,
                                           const QString& sTituloJanela) {
  if (filtro.SincEstoque && filtro.Deposito.trimmed().isEmpty()) {
    MessageDlg(ArmazemMsg::DepositoEntrada, sTituloJanela);
    return false;
  }
  TNelAguarde aguarde;
  LigaEventosNotas(false);
  const auto religa = qScopeGuard([this] {
    LigaEventosNotas(true);
    CDSNotaFiscais.First();  // the items follow the first invoice
  });
  FMotor.dtFEmissaoDe = filtro.EmissaoDe;
  FMotor.dtFEmissaoAte = filtro.EmissaoAte;
  FMotor.sFNotaFiscal = filtro.NotaFiscal;
  FMotor.sFFornecedor = filtro.Fornecedor;
  FMotor.sFOrdemCompra = filtro.OrdemCompra;
  FMotor.sFDeposito = filtro.Deposito;
  FMotor.BuscaNotasFiscaisCompra(CDSNotaFiscais, CDSNotaItens, progresso, filtro.SincEstoque);
  return true;
}

void TArmazemPaginas::ConsultarPedidos(const TFiltroPedidos& filtro, IProgressoArmazem& progresso) {
  TNelAguarde aguarde;
  LigaEventosPedidos(false);
  TNelField& sel = CDSPedidos.FieldByName(kSel);
  sel.OnValidate = nullptr;
  const auto religa = qScopeGuard([this, &sel] {
    LigaEventosPedidos(true);
    sel.OnValidate = RecusaMarcaEnviada;
    CDSPedidos.First();
    CDSNotasPedido.First();
  });
  FMotor.dtFEmissaoDe = filtro.EmissaoDe;
  FMotor.dtFEmissaoAte = filtro.EmissaoAte;
  FMotor.dtFEntregaDe = filtro.EntregaDe;
  FMotor.dtFEntregaAte = filtro.EntregaAte;
  FMotor.sFCliente = filtro.Cliente;
  FMotor.sFNota = filtro.Nota;
  FMotor.sFNumPed = filtro.Pedido;
  FMotor.BuscaPedidos(CDSPedidos, CDSItensPedido, CDSNotasPedido, progresso);
  MarcaPendencias(CDSPedidos);
}

// Orders with pending items are written only when the operator says so; on No
// they are unticked for the run and ticked again afterwards.
TGeracaoArquivos TArmazemPaginas::GravaPedidosPendentes() {
  QList<int> pendentes;
  const TNelField& sel = CDSPedidos.FieldByName(kSel);
  const TNelField& pendencias = CDSPedidos.FieldByName(QStringLiteral("PENDENCIAS"));
  const int atual = CDSPedidos.RecNo();
  for (CDSPedidos.First(); !CDSPedidos.Eof(); CDSPedidos.Next())
    if (sel.AsString() == S && !pendencias.AsString().isEmpty()) pendentes << CDSPedidos.RecNo();
  if (atual > 0) CDSPedidos.SetRecNo(atual);
  if (pendentes.isEmpty() ||
      MessageDlg(PerguntaPendencias, ArmazemMsg::TituloCaixa, TNelIcone::Pergunta, mbYes | mbNo, mbNo) == mbYes)
    return FMotor.GeraArquivoPedido(CDSPedidos, CDSItensPedido);

  const auto marca = [this, &pendentes](const QString& valor) {
    for (int linha : pendentes) {
      CDSPedidos.SetRecNo(linha);
      CDSPedidos.Edit();
      CDSPedidos.FieldByName(kSel).SetAsString(valor);
      CDSPedidos.Post();
    }
  };
  marca(QStringLiteral("N"));
  const auto remarca = qScopeGuard([&marca] { marca(S); });
  return FMotor.GeraArquivoPedido(CDSPedidos, CDSItensPedido);
}

TGeracaoArquivos TArmazemPaginas::GravarMercadorias() {
  TNelAguarde aguarde;
  return FMotor.GeraArquivoMercadoria(CDSMercadorias);
}

TGeracaoArquivos TArmazemPaginas::GravarNotasCompra() {
  TNelAguarde aguarde;
  LigaEventosNotas(false);
  const auto religa = qScopeGuard([this] {
    LigaEventosNotas(true);
    CDSNotaFiscais.First();
  });
  return FMotor.GeraArquivoNotaFiscaisCompra(CDSNotaItens);
}

TGeracaoArquivos TArmazemPaginas::GravarPedidos(TOpcaoArquivoPedido opcao) {
  TNelAguarde aguarde;
  LigaEventosPedidos(false);
  const auto religa = qScopeGuard([this] { LigaEventosPedidos(true); });
  switch (opcao) {
    case opPedidos:
      return GravaPedidosPendentes();
    case opCancelamentos:
      return FMotor.GeraArquivoPedidoCanc(CDSPedidos);
    case opNotasSaida:
      return FMotor.GeraArquivoNotasSaida(CDSNotasPedido);
    case opNenhuma:
      break;
  }
  return {};
}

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

void TArmazemPaginas::MarcaPorChave(TNelRecordSet& dados, const QString& sCampoChave, const QStringList& chaves,
                                    QStringList& recusados, QStringList& ausentes) {
  QStringList faltam = chaves;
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
  if (status == QLatin1String("RETORNO") || !Valor(pedidos, linha, "REJEICAO").isEmpty()) return TCorLinha::Vermelho;
  return TCorLinha::Preto;
}

TCorLinha TArmazemPaginas::CorItemPedido(int linha) const {
  const QString rejeicao = Valor(CDSItensPedido, linha, "REJEICAO");
  if (rejeicao == QLatin1String("Item Doc. Ok")) return TCorLinha::Verde;
  const int atual = CDSPedidos.LinhaAtual();
  const QString status = atual >= 0 ? Valor(CDSPedidos, atual, "STATUS") : QString();
  if (status == QLatin1String("SEPARADO") || status == QLatin1String("CANCELADO")) return TCorLinha::Verde;
  return rejeicao.isEmpty() ? TCorLinha::Preto : TCorLinha::Vermelho;
}
