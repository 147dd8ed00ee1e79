#pragma once
// The Pier8 page without its widgets: the two record sets, the company's
// table names and the settings, with "Consultar" and "Transmitir". The window
// and the unattended runs both drive this.
#include <memory>

#include "NelRecordSet.h"
#include "TPier8Consulta.h"
#include "TTabelasEmpresa.h"
#include "untAplicacao.h"
#include "untPier8Config.h"
#include "untPier8Transmissao.h"

class TNelDatabase;

class TPier8Pagina {
 public:
  explicit TPier8Pagina(TNelDatabase* base);

  TNelRecordSet tbPierPed;
  TNelRecordSet tbPierPedItens;
  TTabelasEmpresa Tabelas;
  TConfigPier8 Config;

  TNelDatabase* Base() const { return FBase; }
  QString DBLocal(const QString& sTabela) const { return Tabelas.DBLocal(sTabela); }
  // Reads section "Pier8" of EDI.ini into Config. A value that cannot be read
  // (a protected key of another user) leaves it empty, and every
  // "Transmitir" then fails with that error; answers its text (empty: all read).
  QString CarregaConfig(const QString& sCaminhoIni = QString());
  // "Consultar": the orders and items the filter selects, into tbPierPed
  // and tbPierPedItens.
  void ConsultaPedidos(const TFiltroPier8& filtro);
  // Sends the selected orders; the transport defaults to NovoTransporte().
  // `controle` (a job's) is told the progress and may stop the run.
  QList<TEnvioPier8> TransmitePedidos(TPier8Transporte* transporte = nullptr,
                                      const QString& sTituloJanela = TituloJanela, TNelControle* controle = nullptr);

  // A run on a job's worker while the grid shows the list: the worker reads
  // and writes copies of the two record sets, made before the job starts
  // (CopiaParaRodada) and whose statuses reach the list once it ended
  // (AplicaRodada), both on the window's thread.
  struct TRodada {
    TNelClientDataSet Pedidos, Itens;
  };
  void CopiaParaRodada(TRodada& rodada) const;
  QList<TEnvioPier8> TransmitePedidos(TRodada& rodada, TPier8Transporte* transporte, const QString& sTituloJanela,
                                      TNelControle* controle);
  void AplicaRodada(TRodada& rodada);
  // The orders of the last run, as it returned them or as far as it got
  // when it ended on an error (a lost database connection). Read once the
  // run's job ended.
  const QList<TEnvioPier8>& EnviosDaRodada() const { return FEnviosDaRodada; }
  // HTTPS with the settings' CA file and time limit.
  std::unique_ptr<TPier8TransporteCurl> NovoTransporte() const;
  // Ticks every listed order (the unattended run sends them all).
  void SelecionaTodos();

  // The statements of the three search buttons (client, order, invoice), on
  // the tables of the company chosen when they are asked for.
  QStringList SqlPesquisaCliente() const;
  QStringList SqlPesquisaPedido() const;
  QStringList SqlPesquisaNota() const;

 private:
  QList<TEnvioPier8> Transmite(TNelRecordSet& ped, TNelRecordSet& itens, TPier8Transporte* transporte,
                               const QString& sTituloJanela, TNelControle* controle);

  TNelDatabase* FBase;
  QString FErroConfig;
  QList<TEnvioPier8> FEnviosDaRodada;
};
