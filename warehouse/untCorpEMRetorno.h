#pragma once
// The operator's return files and the stock booking, as the engine runs them
// after a gathering: the four return-file routines of the order page, the
// storage booking and its check on the purchase-invoice page, and the
// picking's stock exit. Each routine opens its own FTP connection and ends
// it (QUIT) in every outcome.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "untCorpEMInterfaces.h"

class IClienteFtp;
class TCorpEM;
class TNelDatabase;
class TPastaRetorno;
struct TStrObj;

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

class TRetornoArmazem : public IRetornoArmazem {
 public:
  explicit TRetornoArmazem(TCorpEM& motor);

  void CarregaCodigosRetorno() override;
  void SincronizaPedidosProcessados(TNelRecordSet& pedidos, TNelRecordSet& itens) override;
  void SincronizaPedidosSeparados(TNelRecordSet& pedidos, TNelRecordSet& itens) override;
  void SincronizaConfirmacaoNF(TNelRecordSet& notas) override;
  void SincronizaEmbarque(TNelRecordSet& notas) override;
  void SincronizaArmazenagem(TNelRecordSet& notas, TNelRecordSet& itens) override;
  void VerificaSincEstoque(TNelRecordSet& notas) override;

  int ProximaOrdemMov();
  // The current order (and its items under the item filter) against the stock
  // read when the page was queried.
  bool ValidaEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens);
  // Takes the order's items out of stock in the connection's transaction and
  // leaves the commit to the caller, so that the status goes with it; false
  // (after logging the failed statement) when a statement failed.
  bool AtualizaQtdeEstoque(TNelRecordSet& pedidos, TNelRecordSet& itens);

  // The stock statements, as the routines run them.
  QStringList MontaSQLAtualizaEstoque(const TChaveEstoque& chave, const QString& sinal, double quantidade) const;
  QStringList MontaSQLIncluiEstoque(const TChaveEstoque& chave, double quantidade, int ordem) const;
  QStringList MontaSQLMovimento(const TMovimento& m, int ordem) const;

  // The bridge's record of the storage files already booked (SHA-256 of the
  // content and the name), one per company, created when missing.
  static inline const QString TabelaArquivosLancados = QStringLiteral("EDI_ARQ_ESTOQUE");

 private:
  // What tells the four return-file routines apart.
  struct TRotina {
    QString Palavra, Pasta, Local, Inicio, Fim, TituloFim, TituloConectado, LogSemConexao, TituloFalhas;
    bool SegueSemConexao;  // shipping goes on to the folder step, which then fails
    // The last position read on the first line and on the others: a shorter line stops the file.
    int TamanhoPrimeira, TamanhoDemais;
  };
  struct TArquivo {
    QString Nome, Local;
    QStringList Linhas;
  };
  using TTrataArquivo = std::function<void(TPastaRetorno& pasta, const TArquivo& arquivo)>;
  using TPrecoItem = std::function<double(const QString& codigo, const QString& cor)>;

  void Caminha(const TRotina& rotina, const TTrataArquivo& trata);
  enum class TSeparacao {
    Separado,    // booked with its status and committed
    Pendente,    // nothing booked: short stock, a failure, or another run holds the order
    JaSeparado,  // another run booked it in between: nothing to do
  };
  // Books the current order's picking with its status.
  TSeparacao SeparaPedido(const TArquivo& arquivo, TNelRecordSet& pedidos, TNelRecordSet& itens);
  // Claims the order in the booking's transaction; see the definition.
  TSeparacao ReservaSeparacao(const QString& numero);
  static void MostraErroSeparacao(const QString& erro);
  void TrataNotas(const TArquivo& arquivo, TNelRecordSet& notas, bool embarque);
  void MoveNotaParaRetorno(const TArquivo& arquivo, const QString& pedido);
  static void FiltraItens(TNelRecordSet& itens, const QString& numero);
  static void Define(TNelRecordSet& t, const QString& status, const QString& rejeicao);
  void MarcaItens(TNelRecordSet& itens, const QString& rejeicao, bool atualizaEstoque);
  static QString TextoDoRetorno(const QList<TStrObj>& tabela, const QString& codigo, const QString& titulo);

  void Executa(const QStringList& linhas);
  // Books one movement under number `ordem` (0: read it), which then moves on.
  void Movimenta(const TMovimento& m, int& ordem);
  bool ExisteEstoque(const TChaveEstoque& chave);
  QString LancaArmazenagem(const QString& nome, const QStringList& linhas, const QString& nota, const QString& hash,
                           const TPrecoItem& preco);
  void GaranteTabelaArquivos();
  bool ExisteTabela(const QString& tabela);
  bool ArquivoLancado(const QString& hash);

  TCorpEM& FMotor;
  TNelDatabase* FBase;
};
