#pragma once
// The three warehouse pages without their widgets: the record sets with their
// selection rules and master-detail filters, "Consultar" and "Gravar" of each
// page. The window's pages and the command line both drive this. "Consultar"
// puts what the engine's gathering returned into the pages' record sets;
// "Gravar" hands the engine the rows marked; "Enviar" the files marked.
#include <QDate>
#include <QStringList>

#include "NelRecordSet.h"
#include "untCorpEM.h"

// "Opções Arquivos" of the order page.
enum TOpcaoArquivoPedido { opNenhuma = -1, opPedidos = 0, opCancelamentos = 1, opNotasSaida = 2 };

// Row colours of the warehouse grids.
enum class TCorLinha { Padrao, Preto, Verde, Vermelho };

class TArmazemPaginas {
 public:
  explicit TArmazemPaginas(TCorpEM& motor);

  TNelClientDataSet CDSMercadorias, CDSNotaFiscais, CDSNotaItens, CDSPedidos, CDSItensPedido, CDSNotasPedido;
  // The "Envio" lists of waiting files: purchase invoices, and the order
  // page's kind (orders, cancellations or outbound invoices).
  TNelClientDataSet CDSNFCEnvio, CDSPedEnvio;

  // "Consultar": the engine's gathering, then its rows taken into the page's
  // sets. The window runs the gathering as a job and calls Recebe* on its own
  // thread once the job is over.
  void ConsultarMercadorias(const TFiltroMercadorias& filtro);
  // False, after its message, when a stock synchronisation lacks the entry deposit.
  bool ConsultarNotasCompra(const TFiltroNotasCompra& filtro, INelProgresso& progresso, const QString& sTituloJanela);
  void ConsultarPedidos(const TFiltroPedidos& filtro, INelProgresso& progresso);
  // False, after its message, when the filter asks for a stock synchronisation without the entry deposit.
  static bool ConfereDepositoEntrada(const TFiltroNotasCompra& filtro, const QString& sTituloJanela);
  void RecebeNotasCompra(TNotasCompraConsultadas& consulta);
  void RecebePedidos(TPedidosConsultados& consulta);

  TGeracaoArquivos GravarMercadorias();
  TGeracaoArquivos GravarNotasCompra();
  TGeracaoArquivos GravarPedidos(TOpcaoArquivoPedido opcao);

  // The list of an "Envio" page: the kind's waiting files (the goods kind
  // sends its one file and has no list).
  void ConsultarEnvio(TTipoArquivo tipo);
  TNelClientDataSet& ListaEnvio(TTipoArquivo tipo);
  // The files marked in a list of waiting files sent, and the list loaded
  // again when the run got to the files (ListaMudou).
  static TEnviosArmazem EnviaMarcados(TCorpEM& motor, TNelRecordSet& lista, TTipoArquivo tipo,
                                      INelProgresso* progresso = nullptr);
  // Whether a send of these names changed Gerados: the files sent left it; a
  // run that stopped before the files changed nothing.
  static bool ListaMudou(const TEnviosArmazem& envios, const QStringList& nomes) {
    return !envios.Interrompido && !nomes.isEmpty();
  }
  // The names of the files marked in a list of waiting files, in its order.
  static QStringList ArquivosMarcados(TNelRecordSet& lista);
  // The rows marked, by bookmark: all rows, or only those the set shows
  // (its filter on), in the set's order; the set's cursor does not move.
  static QList<TNelBookmark> LinhasMarcadas(TNelRecordSet& dados, bool bSoVisiveis = false);

  // Marks or unmarks the current row as a click on "Sel." would; false when
  // the selection rules refuse it (silently).
  static bool Marca(TNelRecordSet& dados, bool bMarcar);
  // Marks the rows whose key field is one of the keys (all rows when empty);
  // the keys of refused rows are added to recusados, unknown keys to ausentes.
  static void MarcaPorChave(TNelRecordSet& dados, const QString& sCampoChave, const QStringList& chaves,
                            QStringList& recusados, QStringList& ausentes);

  static TCorLinha CorNotaCompra(const TNelRecordSet& notas, int linha);
  static TCorLinha CorNotaPedido(const TNelRecordSet& notas, int linha);
  static TCorLinha CorPedido(const TNelRecordSet& pedidos, int linha);
  TCorLinha CorItemPedido(int linha) const;

  TCorpEM& Motor() { return FMotor; }

 private:
  TGeracaoArquivos GravaPedidosPendentes();
  // The order page's sets after a "Gravar" that got to its rows: all rows,
  // by order number, on the row the operator was on.
  static void RestauraPosicao(TNelRecordSet& dados, int linha);
  void LigaEventosNotas(bool ligar);
  void LigaEventosPedidos(bool ligar);

  TCorpEM& FMotor;
};
