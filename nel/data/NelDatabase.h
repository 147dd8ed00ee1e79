#pragma once
// The connection component: the one door to the ERP database. It keeps the
// settings as plain properties and rebuilds the driver's parameter list and
// the data-type mapping rules from them on every connect.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "NelDriver.h"
#include "NelTempoLimite.h"
#include "NelTipoDado.h"
#include "NelTransaction.h"

class TNelDatabase;

// Machine name and address written beside every logged statement.
struct TNelGravaLog {
  QString NmMaquina;
  QString NrIP;
};

struct TNelFormatOptions {
  bool OwnMapRules = false;
  QList<TNelRegraMapeamento> MapRules;
};

class TNelCustomDatabase : public QObject {
  Q_OBJECT
 public:
  explicit TNelCustomDatabase(QObject* owner = nullptr);
  ~TNelCustomDatabase() override;

  // Location "host:path", split into HostName and Database.
  QString DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const QString& valor);
  QString HostName() const { return FHostName; }
  void SetHostName(const QString& v) { FHostName = v; }
  QString Database() const { return FDatabase; }
  void SetDatabase(const QString& v) { FDatabase = v; }
  QString User() const { return FUser; }
  void SetUser(const QString& v) { FUser = v; }
  QString Password() const { return FPassword; }
  void SetPassword(const QString& v) { FPassword = v; }
  QString NmUsuario() const { return FNmUsuario; }
  void SetNmUsuario(const QString& v) { FNmUsuario = v; }
  // The ODBC driver of "Ora" and "PG" (empty: the default per server kind).
  QString DriverODBC() const { return FDriverODBC; }
  void SetDriverODBC(const QString& v) { FDriverODBC = v; }
  int Port() const { return FPort; }
  void SetPort(int v) { FPort = v; }
  QString NmMaquina() const { return FNmMaquina; }
  QString NrIP() const { return FNrIP; }
  bool GravaLog() const { return FGravaLog; }
  // Stores the flag only; SetGravaLog also fills DadosGravaLog.
  void SetGravaLogFlag(bool v) { FGravaLog = v; }
  void SetGravaLog(bool valor);
  const TNelGravaLog* DadosGravaLog() const { return FDadosGravaLog.get(); }

  // "FB", "Ora", "PG"; kept as the "DriverID=" line of Params.
  QString DriverName() const;
  void SetDriverName(const QString& driver);
  QStringList& Params() { return FParams; }
  const QStringList& Params() const { return FParams; }
  TNelFormatOptions& FormatOptions() { return FFormatOptions; }
  const TNelFormatOptions& FormatOptions() const { return FFormatOptions; }
  TNelOpcoesTransacao& TxOptions() { return FTxOptions; }
  // The default transaction; none means the connection's own options.
  TNelCustomTransaction* Transaction() const { return FTransaction; }
  void SetTransaction(TNelCustomTransaction* transacao);

  bool Connected() const;
  virtual void SetConnected(bool valor);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }
  // Makes this connection a copy of the parent and connects it.
  void GetDatabase(TNelDatabase* pai);

  bool InTransaction() const;
  void StartTransaction();
  void Commit();
  void CommitRetaining();
  void Rollback();
  void RollbackRetaining();

  // Runs one statement in the default transaction, started if needed, under
  // the time limit (CSemLimite for none). Rows go to destino.
  qint64 ExecutaComando(const QString& sql, TNelDestinoLinhas* destino, quint32 limiteMs);
  bool RetornaLinhas(const QString& sql);
  // A statement with "?" parameters prepared on this connection, and one run
  // of it with its values, under the same rules as ExecutaComando. The
  // prepared statement belongs to the connection it was made on: Conexao()
  // tells it apart from the next one after a reconnect.
  std::unique_ptr<TNelComandoPreparado> PreparaComando(const QString& sql);
  qint64 ExecutaPreparado(TNelComandoPreparado& comando, const QList<QVariant>& valores, TNelDestinoLinhas* destino,
                          quint32 limiteMs);
  quint64 Conexao() const { return FConexao; }
  // The server and database as the operator knows them ("PostgreSQL em
  // 10.0.0.5:5432, base erp"), for the messages that must name them.
  QString DescricaoServidor() const;

  // The mapping tables, applied on connect.
  void LimpaMapeamento();
  void MapeamentoFirebird();
  void MapeamentoOracle();
  void MapeamentoPostgres();

 private:
  void Conecta();
  void Desconecta();
  TNelConexaoDriver& DriverAberto();
  const TNelOpcoesTransacao& OpcoesEfetivas() const;
  void IniciaSeNecessario();
  template <typename Executa>
  qint64 ExecutaNoLimite(quint32 limiteMs, Executa executa);
  // Runs a call to the driver; a failure that broke the link drops the dead
  // driver (the next statement connects again) and raises
  // ENelConexaoPerdida, its commit uncertain when `commit` was on its way.
  template <typename Chamada>
  auto Vigiado(Chamada chamada, bool commit = false) -> decltype(chamada());

  QString FDatabaseName, FHostName, FDatabase, FUser, FPassword, FNmUsuario, FNmMaquina, FNrIP, FDriverODBC;
  bool FGravaLog = false;
  int FPort = 0;
  std::unique_ptr<TNelGravaLog> FDadosGravaLog;
  QStringList FParams;
  TNelFormatOptions FFormatOptions;
  TNelOpcoesTransacao FTxOptions;
  QPointer<TNelCustomTransaction> FTransaction;
  std::unique_ptr<TNelConexaoDriver> FDriver;
  quint64 FConexao = 0;  // counts the connects
};

class TNelDatabase : public TNelCustomDatabase {
  Q_OBJECT
 public:
  using TNelCustomDatabase::TNelCustomDatabase;
};

// Machine name (at most 15 characters) and the first non-loopback IPv4 address.
QString RetornaNomeComputador();
QString RetornaIPLocal();
