#pragma once
// The operator's return files and the stock booking, as the engine runs them
// after a gathering: the four return-file routines of the order page, the
// storage booking and its check on the purchase-invoice page, and the
// picking's stock exit. Each routine opens its own FTP connection and ends
// it (QUIT) in every outcome.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "untCorpEMInterfaces.h"
#include "untCorpEMRetornoComum.h"

class ENelErro;
class IClienteFtp;
class TCorpEM;
class TNelDatabase;
class TPastaRetorno;
struct TConfigFtp;
struct TEntradaFtp;
struct TLeituraArmazem;

// A return code and its text (the lists the return files are read against).
struct TStrObj {
  QString Codigo;
  QString Status;
};

// The return-code tables: each loader empties its list and fills it in the
// operator's order; codes are looked up without regard to case.
void CarregaStatusProcPedido(QList<TStrObj>& lista);
void CarregaStatusProcPedidoItem(QList<TStrObj>& lista);
void CarregaStatusCancPedido(QList<TStrObj>& lista);
void CarregaStatusNotaSaida(QList<TStrObj>& lista);
std::optional<QString> TextoDoCodigo(const QList<TStrObj>& lista, const QString& codigo);

// A name from a server listing used as a local file name: no separator, no
// ".." and no control character.
bool NomeLocalSeguro(const QString& nome);

// A product's stock row: code, colour, lot and deposit (size "0", type "1").
struct TChaveEstoque {
  QString Codigo, Cor, Lote, Deposito;
};

// One PA_MOV row: a storage entry ("E", written off "1") or a picking exit ("S", "0", "VM").
struct TMovimento {
  TChaveEstoque Chave;
  QString Documento;
  double Quantidade = 0;
  QString TipoBaixa, Operacao;
  double Preco = 0, Custo = 0;
  QString TipoMovimento;
};

// A stock statement: its text with named parameters (":NOME") and their
// values, bound apart from the text, so that nothing read from the operator's
// files becomes SQL. Each text is prepared once per engine and connection.
struct TInstrucaoEstoque {
  QStringList Sql;
  QList<std::pair<QString, QVariant>> Valores;
};

class TNelQuery;

class TRetornoArmazem : public IRetornoArmazem {
 public:
  explicit TRetornoArmazem(TCorpEM& motor);
  ~TRetornoArmazem() override;

  void CarregaCodigosRetorno() override;
  void SincronizaPedidosProcessados(TNelRecordSet& pedidos, TNelRecordSet& itens) override;
  void SincronizaPedidosSeparados(TNelRecordSet& pedidos, TNelRecordSet& itens) override;
  void SincronizaConfirmacaoNF(TNelRecordSet& notas) override;
  void SincronizaEmbarque(TNelRecordSet& notas) override;
  void SincronizaArmazenagem(TNelRecordSet& notas, TNelRecordSet& itens) override;
  void VerificaSincEstoque(TNelRecordSet& notas) override;
  void IniciaLeitura(const TLeituraArmazem& leitura) override { FLeitura = &leitura; }
  void TerminaLeitura() override { FLeitura = nullptr; }

  int ProximaOrdemMov();
  // The current order (and its items under the item filter) against the
  // stock as it is now: its rows are locked and read in the booking's own
  // transaction, so that no other booking moves them before the commit (the
  // stock read when the page was queried is stale by then). Shows the first
  // item that falls short and returns false.
  bool ValidaEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens);
  // Takes the order's items out of stock in the connection's transaction and
  // leaves the commit to the caller, so that the status goes with it; false
  // (after logging the failed statement) when a statement failed.
  bool AtualizaQtdeEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens);

  // The stock statements, as the routines run them, and their run (prepared,
  // the values bound); a failure raises ENelErro and is in the SQL log with its values.
  TInstrucaoEstoque MontaSQLAtualizaEstoque(const TChaveEstoque& chave, const QString& sinal, double quantidade) const;
  TInstrucaoEstoque MontaSQLIncluiEstoque(const TChaveEstoque& chave, double quantidade, int ordem) const;
  TInstrucaoEstoque MontaSQLMovimento(const TMovimento& m, int ordem) const;
  void Executa(const TInstrucaoEstoque& instrucao);

  // The bridge's record of the storage files already booked (SHA-256 of the
  // content and the name), one per company, created when missing.
  static inline const QString TabelaArquivosLancados = QStringLiteral("EDI_ARQ_ESTOQUE");

 private:
  // What tells the four return-file routines apart.
  struct TRotina {
    QString Palavra, Pasta, Local, Inicio, Fim, TituloFim, TituloConectado, LogSemConexao, TituloFalhas;
    bool SegueSemConexao;  // shipping goes on to the folder step, which then fails
    // Set: the moves to "Lidos" go ahead on a second connection (TPastaRetorno::MoveAdiante)
    // and a failed one's error is handed here.
    std::function<void(const QString& erro)> FalhaAoMover = {};
  };
  // A downloaded file: its lines that are not blank (the routine's word is
  // also the inspector's name of its layout, which every line has passed).
  struct TArquivo {
    QString Nome, Local;
    QList<TLinhaRetorno> Linhas;
  };
  using TTrataArquivo = std::function<void(TPastaRetorno& pasta, const TArquivo& arquivo)>;
  using TPrecoItem = std::function<double(const QString& codigo, const QString& cor)>;

  void Caminha(const TRotina& rotina, const TTrataArquivo& trata);
  // One file of the walk: downloaded, checked and handed on; false when it
  // was not (a failed or short download, a refused line).
  bool LeArquivo(IClienteFtp& ftp, TPastaRetorno& pasta, const TRotina& rotina, const TEntradaFtp& entrada,
                 const QString& local, const TTrataArquivo& trata);
  // A download of one file that failed: a problem of the run (false), the
  // walk going on; a server fallen silent ends the walk (rethrown).
  bool FalhaDoDownload(IClienteFtp& ftp, const QString& pastaFtp, const QString& nome, const ENelErro& erro,
                       const QString& titulo);
  // Whether every line passes its layout's check; each refusal is a problem of the run.
  bool AceitaLinhas(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& layout,
                    const QString& titulo);
  // A problem of one file or line: logged (kind "E") at once and shown with
  // the others when the routine ends.
  void Problema(const QString& texto, const QString& titulo);
  void MostraProblemas(const QString& pasta);
  // A line whose order is not on the page ends the file's handling; it is
  // logged, as an error when the ERP has no such order.
  void LinhaForaDaConsulta(const QString& nome, const TLinhaRetorno& linha, const QString& pedido,
                           const QString& titulo);
  // An order's picking is booked, waiting, or not booked for a reason shown on its row.
  enum class TSeparacao {
    Separado,    // booked with its status and committed
    Pendente,    // nothing booked: short stock, a failure, or another run holds the order
    JaSeparado,  // picked before (the ERP says "SEPARADO"): nothing to do
    NaoPermite,  // the ERP's state of the order allows no picking (cancelled, shipped...)
  };
  // Books the current order's picking with its status; `statusErp` receives
  // the ERP's state when it allows no picking.
  TSeparacao SeparaPedido(const TArquivo& arquivo, TNelRecordSet& pedidos, TNelRecordSet& itens, QString& statusErp);
  // Claims the order in the booking's transaction; see the definition.
  TSeparacao ReservaSeparacao(const QString& numero, QString& statusErp);
  static void MostraErroSeparacao(const QString& erro);
  void TrataNotas(const TArquivo& arquivo, TNelRecordSet& notas, bool embarque);
  void MoveNotaParaRetorno(const TArquivo& arquivo, const QString& pedido);
  static void FiltraItens(TNelRecordSet& itens, const QString& numero);
  static void Define(TNelRecordSet& t, const QString& status, const QString& rejeicao);
  void MarcaItens(TNelRecordSet& itens, const QString& rejeicao, bool atualizaEstoque);
  // The code's text; an unknown code gives "Código de retorno desconhecido: " + the code, a problem of the run.
  QString TextoDoRetorno(const QList<TStrObj>& tabela, const QString& codigo, const QString& titulo,
                         const QString& arquivo, int linha);

  void Executa(const QStringList& linhas);
  // The statement prepared for this text (made on first use), its values set; opened when `abre`.
  TNelQuery& Preparada(const TInstrucaoEstoque& instrucao, bool abre);
  // The WHERE of one stock row, its values beside.
  TInstrucaoEstoque OndeEstoque(const TChaveEstoque& chave) const;
  // Books one movement under number `ordem` (0: read it), which then moves on.
  void Movimenta(const TMovimento& m, int& ordem);
  bool ExisteEstoque(const TChaveEstoque& chave);
  QString LancaArmazenagem(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& nota,
                           const QString& hash, const TPrecoItem& preco);
  // One storage file of the current invoice row: downloaded, checked, booked
  // and moved to "Lidos"; false when it was not.
  bool LeArmazenagem(IClienteFtp& ftp, TPastaRetorno& pasta, const TEntradaFtp& entrada, TNelRecordSet& notas,
                     const TPrecoItem& preco, QString& erros);
  // What the ERP refuses in a storage file for the invoice of the current row:
  // a product it does not have, a product off the invoice, more than the
  // invoice holds of a product.
  QStringList RecusasDaNota(const QString& nome, const QList<TLinhaRetorno>& linhas, TNelRecordSet& notas);
  // The suppliers of the invoices with this number whose series the file's name gives.
  QStringList CredoresDaNota(const QString& nota, const QString& serie);
  // Whether the company's table has a row whose `coluna` is `valor` (a product, an order).
  bool ExisteNoErp(const QString& tabela, const QString& coluna, const QString& valor);
  void GaranteTabelaArquivos();
  bool ExisteTabela(const QString& tabela);
  bool ArquivoLancado(const QString& hash);

  // The engine's connection settings with the running reading's Travado.
  TConfigFtp ConfigDaLeitura() const;
  // The deposit of the running reading (the purchase-invoice filter's).
  QString DepositoDaLeitura() const;

  TCorpEM& FMotor;
  TNelDatabase* FBase;
  QStringList FProblemas;  // of the routine running
  // The gathering's reading, while it runs (set by the gathering, which owns it).
  const TLeituraArmazem* FLeitura = nullptr;
  // Return codes, reloaded before each order gathering.
  QList<TStrObj> FSLStatusProcPedido, FSLStatusProcPedidoItem, FSLStatusCancPedido, FSLStatusNotaSaida;
  // The stock statements prepared so far, by text.
  std::map<QString, std::unique_ptr<TNelQuery>> FPreparadas;
};
