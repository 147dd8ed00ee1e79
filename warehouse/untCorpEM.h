#pragma once
// The warehouse-operator interchange engine: its settings from EDI.ini, the
// per-company table names (with the ARQLOCAL overrides), one company
// parameter (both in TConfigArmazem), the documents' warehouse status in the
// ERP, the three gatherings (each takes its filter and returns record sets of
// its own), the five outbound files (written from the rows the caller marks)
// and their upload (by file name). A plain object: the window's pages and the
// command line drive it; it never touches the record sets their grids show.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "TClienteFtp.h"
#include "TConfigArmazem.h"
#include "untCorpEMFiltros.h"
#include "untCorpEMInterfaces.h"

class TNelDatabase;
class TNelQuery;
class TNelRecordSet;
class TEnviadosSemMover;
class TRetornoArmazem;

enum TTipoArquivo { tpAMercadoria, tpANotaFiscalCompra, tpAPedidos, tpAPedidoCancelado, tpANotas };

// What a "Gravar" produced: the files written, and whether it reported an error.
struct TGeracaoArquivos {
  QStringList Arquivos;
  bool Erro = false;
};

// One file of an "Enviar": sent (uploaded and moved), failed and why, or
// ignored: a file of Gerados whose name the generator does not write.
// Documento is the document the name carries; empty when it carries none.
struct TEnvioArmazem {
  enum TTipo { Enviado, Falha, Ignorado };
  QString Nome;
  QString Documento;
  TTipo Tipo = Falha;
  QString Motivo;
  bool Falhou() const { return Tipo == Falha; }
};

// What an "Enviar" did: one outcome per file, in the order tried, and whether
// the run stopped before the files (no list, folders, connection, remote folder).
struct TEnviosArmazem {
  QList<TEnvioArmazem> Arquivos;
  bool Interrompido = false;
  // The answer of EnviarArquivos: false when the run stopped; otherwise the
  // outcome of the last file tried (ignored ones aside), true when none was.
  bool Ok() const;
};

// Makes the FTP client of each run.
using TFabricaClienteFtp = std::function<std::unique_ptr<IClienteFtp>()>;

// The pause between the two listings of a confirmation folder: a file whose
// size or time changes in it is still being written. Espera makes the pause
// (null: PausaEntreListagens, a plain sleep; tests put a step in).
struct TEsperaListagem {
  int IntervaloMs = 1000;
  std::function<void(int)> Espera;
};

class TCorpEM {
 public:
  explicit TCorpEM(TNelDatabase* base);
  ~TCorpEM();
  // Switches the operator's return files and the stock booking on for the
  // gatherings (the window and the synchronising command); without it they
  // read the ERP only.
  TRetornoArmazem& LigaRetornoArmazem();
  TNelDatabase* Base() const { return FBase; }

  // Reads the settings of EDI.ini (LeConfigArmazem) into the engine, logging
  // the start and the end; false, the failure shown, when they cannot be used.
  bool BuscaDadosINI();
  // Reads the company parameter the return files need (FAT 70) into the settings.
  void CarregaParametros();
  const TConfigArmazem& Config() const { return FConfig; }
  // Replaces the settings as a whole. The seam of the tests and benchmarks
  // (a simulator's port, a short time limit); the program only reads EDI.ini.
  void DefineConfig(const TConfigArmazem& config) { FConfig = config; }
  // The ERP's table names (TNomesTabelas): CarregaArqLocal reads the ARQLOCAL
  // list once; DBLocal names a table for the configured company.
  void CarregaArqLocal();
  static QString NmRaiz(const QString& sNmArquivo);
  QString DBLocal(const QString& sTabela) const;

  // Gatherings: record sets of their own, filled from the filter; the return
  // routines update those rows before they are handed over.
  TMercadoriasConsultadas BuscaMercadorias(const TFiltroMercadorias& filtro);
  TNotasCompraConsultadas BuscaNotasFiscaisCompra(const TFiltroNotasCompra& filtro, INelProgresso& progresso);
  TPedidosConsultados BuscaPedidos(const TFiltroPedidos& filtro, INelProgresso& progresso);
  // The statements of the gatherings, as the filters make them.
  QStringList MontaSQLMercadorias(const TFiltroMercadorias& filtro) const;
  QStringList MontaSQLNotasFiscaisCompra(const TFiltroNotasCompra& filtro) const;
  QStringList MontaSQLPedidos(const TFiltroPedidos& filtro) const;
  QStringList MontaSQLQtdeEstoque(const QString& sCodigo, const QString& sCor, const QString& sTam,
                                  const QString& sLote, const QString& sDeposito, const QString& sTipo) const;
  // The stock of one product, colour, size, lot, deposit and type; 0 when no row.
  double BuscaQtdeEstoque(const QString& sCodigo, const QString& sCor, const QString& sTam, const QString& sLote,
                          const QString& sDeposito, const QString& sTipo);
  // The stock of every code given in as few statements as the server needs
  // (the sums BuscaQtdeEstoque gives for size "0", type "1" and the default
  // deposit; one round trip per few hundred codes), by ChaveEstoque.
  QHash<QString, double> BuscaEstoqueDosCodigos(const QStringList& codigos);
  static QString ChaveEstoque(const QString& codigo, const QString& cor, const QString& lote);

  // The outbound files below Gerados/, from the rows marked (read through a
  // cursor of the engine's own). An order's file takes all its items.
  TGeracaoArquivos GeraArquivoMercadoria(const TLinhasMarcadas& mercadorias);
  TGeracaoArquivos GeraArquivoNotaFiscaisCompra(const TLinhasMarcadas& itens);
  TGeracaoArquivos GeraArquivoPedido(const TLinhasMarcadas& pedidos, TNelRecordSet& itens);
  TGeracaoArquivos GeraArquivoPedidoCanc(const TLinhasMarcadas& pedidos);
  TGeracaoArquivos GeraArquivoNotasSaida(const TLinhasMarcadas& notas);

  // Sending: the waiting files of a kind (a list to mark), and the upload of
  // the files named, from the kind's Gerados folder (the goods kind sends its
  // one file and takes no names).
  void CarregarArquivos(TNelRecordSet& oDataSet, TTipoArquivo tipo);
  TEnviosArmazem EnviaArquivos(const QStringList& nomes, TTipoArquivo tipo, INelProgresso* progresso = nullptr);
  // EnviaArquivos answered as TEnviosArmazem::Ok.
  bool EnviarArquivos(const QStringList& nomes, TTipoArquivo tipo, INelProgresso* progresso = nullptr);
  // The connection settings; a gathering's routines add their reading's Travado.
  TConfigFtp ConfigFtp() const;

  // bConfirma false leaves the commit to the caller (a picked order's status
  // goes with its stock exit).
  bool AtualizaStatus(const QString& sDocumento, TTipoArquivo tipo, int iStatus, bool bConfirma = true);
  QString BuscaStatus(const QString& sDocumento, TTipoArquivo tipo);
  QString BuscaParametro(const QString& sTipo, int iNumero);
  bool ValidaDepositoPadrao();

  // The FTP client of each run: the factory is the seam of the tests.
  void DefineNovoClienteFtp(TFabricaClienteFtp fabrica) { FNovoClienteFtp = std::move(fabrica); }
  std::unique_ptr<IClienteFtp> CriaClienteFtp() const { return FNovoClienteFtp(); }
  // The pause between two listings of a confirmation folder (the tests' seam).
  void DefineEsperaListagem(TEsperaListagem espera) { FEsperaListagem = std::move(espera); }
  const TEsperaListagem& EsperaListagem() const { return FEsperaListagem; }

 private:
  struct TEnvioEmCurso;
  class TSubidasAdiante;
  // The steps of EnviaArquivos, in their order; each false stops the run.
  bool ConfereSelecao(TEnvioEmCurso& envio, const QStringList& nomes);
  bool ConectaEnvio(TEnvioEmCurso& envio);
  bool EntraNaPastaRemota(TEnvioEmCurso& envio);
  void SobeArquivos(TEnvioEmCurso& envio, const QStringList& nomes, INelProgresso* progresso);
  // Whether the file is on the server (sent now or before); a failure is logged, shown and noted.
  // bSegue false: the run is stopping, no next upload is started.
  static bool NoServidor(TEnvioEmCurso& envio, TSubidasAdiante& subidas, qsizetype i, bool bSegue, const QString& nome,
                         bool jaEnviado, QString& aviso);
  // After its upload: the status written, then the file moved; true when moved.
  bool ConcluiArquivo(TEnvioEmCurso& envio, TEnviadosSemMover& semMover, const QString& nome, bool jaEnviado,
                      const QString& aviso);
  void EnviaMercadorias(IClienteFtp& ftp, const QString& gerados, const QString& enviados, const QString& titulo,
                        QList<TEnvioArmazem>& envios);
  // Deletes the current folder's temporaries of the kind's uploads that a killed run left.
  void ApagaParciais(IClienteFtp& ftp, TTipoArquivo tipo, const QString& titulo);
  // False (the error logged and shown) when the document's status was not written.
  bool MarcaEnviado(const QString& nome, TTipoArquivo tipo);

  // The status update of a table, prepared once and run for every document.
  TNelQuery& AtualizacaoStatus(TTipoArquivo tipo);

  TNelDatabase* FBase;
  TConfigArmazem FConfig;
  QStringList FArqLocal;                                              // ARQLOCAL's ARQUIVO column, in ARQUIVO order
  std::map<QString, std::unique_ptr<TNelQuery>> FAtualizacoesStatus;  // by table
  // The stock of a list of codes, prepared once per table and length of the list (BuscaEstoqueDosCodigos).
  std::map<std::pair<QString, qsizetype>, std::unique_ptr<TNelQuery>> FEstoquesDosCodigos;
  TFabricaClienteFtp FNovoClienteFtp = NovoClienteFtp;
  TEsperaListagem FEsperaListagem;
  IRetornoArmazem FRetornoNulo;
  IRetornoArmazem* FRetorno;
  std::unique_ptr<TRetornoArmazem> FRetornoArmazem;
};
