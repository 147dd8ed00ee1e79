#pragma once
// The warehouse-operator interchange engine: its settings from EDI.ini, the
// per-company table names (with the ARQLOCAL overrides), one company
// parameter (both in TConfigArmazem), the documents' warehouse status in the ERP, the filters the
// pages set before each query, the three gatherings and the five outbound
// files. A plain object: the window's pages and the command line drive it.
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
#include "untCorpEMInterfaces.h"

class TNelDatabase;
class TNelQuery;
class TNelRecordSet;
class TRetornoArmazem;

enum TTipoArquivo { tpAMercadoria, tpANotaFiscalCompra, tpAPedidos, tpAPedidoCancelado, tpANotas };

// A return code and its text (the lists the return files are read against).
struct TStrObj {
  QString Codigo;
  QString Status;
};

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

  // Gatherings: the pages' record sets, emptied (or created) and filled.
  bool BuscaMercadorias(TNelRecordSet& oDataSet);
  bool BuscaNotasFiscaisCompra(TNelRecordSet& oDataSetNota, TNelRecordSet& oDataSetItens, IProgressoArmazem& progresso,
                               bool bSincEstoque);
  bool BuscaPedidos(TNelRecordSet& oDataSetPedido, TNelRecordSet& oDataSetItens, TNelRecordSet& oDataSetNota,
                    IProgressoArmazem& progresso);
  // The statements of the gatherings, as the current filters make them.
  QStringList MontaSQLMercadorias() const;
  QStringList MontaSQLNotasFiscaisCompra() const;
  QStringList MontaSQLPedidos() const;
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

  // The outbound files below Gerados/.
  TGeracaoArquivos GeraArquivoMercadoria(TNelRecordSet& oDataSet);
  TGeracaoArquivos GeraArquivoNotaFiscaisCompra(TNelRecordSet& oDataSet);
  TGeracaoArquivos GeraArquivoPedido(TNelRecordSet& oDataSetPed, TNelRecordSet& oDataSetItens);
  TGeracaoArquivos GeraArquivoPedidoCanc(TNelRecordSet& oDataSet);
  TGeracaoArquivos GeraArquivoNotasSaida(TNelRecordSet& oDataSetNota);

  // Sending: the waiting files of a kind, and the upload of the rows marked
  // (the goods kind sends its one file and takes no record set).
  void CarregarArquivos(TNelRecordSet& oDataSet, TTipoArquivo tipo);
  TEnviosArmazem EnviaArquivos(TNelRecordSet* oDataSet, TTipoArquivo tipo, IProgressoArmazem* progresso = nullptr);
  // EnviaArquivos answered as TEnviosArmazem::Ok.
  bool EnviarArquivos(TNelRecordSet* oDataSet, TTipoArquivo tipo, IProgressoArmazem* progresso = nullptr);
  TConfigFtp ConfigFtp() const;

  // bConfirma false leaves the commit to the caller (a picked order's status
  // goes with its stock exit).
  bool AtualizaStatus(const QString& sDocumento, TTipoArquivo tipo, int iStatus, bool bConfirma = true);
  QString BuscaStatus(const QString& sDocumento, TTipoArquivo tipo);
  QString BuscaParametro(const QString& sTipo, int iNumero);
  bool ValidaDepositoPadrao();
  static bool ExisteSelecionado(TNelRecordSet& oDataSet);

  // Filters, set by the pages before each query.
  QString sFCodigo, sFDeposito, sFCliente, sFNotaFiscal, sFFornecedor, sFNumPed, sFNota, sFOrdemCompra;
  QDate dtFEmissaoDe, dtFEmissaoAte, dtFEntregaDe, dtFEntregaAte;

  // The pause between the two listings of a confirmation folder: a file whose
  // size or time changes in it is still being written. FEsperaListagem makes
  // the pause (null: one that keeps the window painting; tests put a step in).
  int FFTPIntervaloListagemMs = 1000;
  std::function<void(int)> FEsperaListagem;
  // Set while the routines of one query read the server: the first connection
  // that runs out of time ends the reading's use of the server (TConfigFtp::Travado).
  std::shared_ptr<QString> FFtpTravado;
  // Makes the FTP client of each run (tests may put a faulty one in).
  std::function<std::unique_ptr<IClienteFtp>()> FNovoClienteFtp = NovoClienteFtp;
  // Return codes, filled by the return-file routines.
  QList<TStrObj> FSLStatusProcPedido, FSLStatusProcPedidoItem, FSLStatusCancPedido, FSLStatusNotaSaida;

 private:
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
  IRetornoArmazem FRetornoNulo;
  IRetornoArmazem* FRetorno;
  std::unique_ptr<TRetornoArmazem> FRetornoArmazem;
};
