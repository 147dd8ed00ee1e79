/*
 * Keeps the connection settings, turns them into a driver parameter list on connect, and sends
 * statements and transaction calls to the one driver object in FDriver. A statement opens a closed
 * connection, starts a transaction if none is active and the options allow it, then runs under a
 * time limit. These calls go through Vigiado, which drops a driver whose link broke, so the next
 * statement connects afresh. Transaction options come from FTransaction while it is set, otherwise
 * from FTxOptions.
 */
#include "NelDatabase.h"

#include "NelMensagensDB.h"

namespace {
const QString kDriverId = QStringLiteral("DriverID=");
}

TNelCustomDatabase::TNelCustomDatabase(QObject* owner) : QObject(owner) {
  FGravaLog = false;
  FPort = 0;
  FTxOptions.DisconnectAction = TNelAcaoDesconexao::xdRollback;
  // With AutoStart on and AutoStop off, the first statement opens a transaction that stays open
  // until Commit or Rollback; closing the connection rolls it back.
  FTxOptions.AutoStart = true;
  FTxOptions.AutoStop = false;
  FTxOptions.AutoCommit = false;
}

TNelCustomDatabase::~TNelCustomDatabase() {
  // An exception leaving a destructor ends the program, and Desconecta can raise when its commit
  // or rollback fails.
  try {
    Desconecta();
  } catch (...) {
    // The process is tearing the connection down; the server rolls back.
  }
}

void TNelCustomDatabase::SetDatabaseName(const QString& valor) {
  FDatabaseName = valor;
  // A blank location is stored, but host and database keep their earlier values.
  if (valor.trimmed().isEmpty()) return;
  // The first colon splits, so "srv:C:\erp.fdb" gives host "srv" and database "C:\erp.fdb". The
  // driver must be set beforehand, because for SQLite a colon stays part of the path.
  const qsizetype doisPontos = valor.indexOf(QLatin1Char(':'));
  if (doisPontos >= 0 && DriverName() != QLatin1String("SQLite")) {
    FHostName = valor.left(doisPontos);
    FDatabase = valor.mid(doisPontos + 1).trimmed();
    return;
  }
  FDatabase = valor;
  FHostName.clear();
}

void TNelCustomDatabase::SetGravaLog(bool valor) {
  FGravaLog = valor;
  if (valor && !FDadosGravaLog) {
    FDadosGravaLog = std::make_unique<TNelGravaLog>();
    FDadosGravaLog->NmMaquina = RetornaNomeComputador();
    FDadosGravaLog->NrIP = RetornaIPLocal();
  } else if (valor) {
    if (!FDadosGravaLog->NmMaquina.trimmed().isEmpty()) {
      FDadosGravaLog->NmMaquina = RetornaNomeComputador();
      FDadosGravaLog->NrIP = RetornaIPLocal();
    }
  } else {
    FDadosGravaLog.reset();
  }
}

QString TNelCustomDatabase::DriverName() const {
  for (const QString& p : FParams)
    if (p.startsWith(kDriverId, Qt::CaseInsensitive)) return p.mid(kDriverId.size());
  // The prefix matches in any case, but the id comes back as written, and the comparisons with
  // "Ora", "PG" and "FB" are case-sensitive.
  return QString();
}

void TNelCustomDatabase::SetDriverName(const QString& driver) {
  for (qsizetype i = 0; i < FParams.size(); ++i) {
    if (FParams[i].startsWith(kDriverId, Qt::CaseInsensitive)) {
      FParams[i] = kDriverId + driver;
      return;
    }
  }
  FParams.prepend(kDriverId + driver);
}

void TNelCustomDatabase::SetTransaction(TNelCustomTransaction* transacao) { FTransaction = transacao; }

bool TNelCustomDatabase::Connected() const { return FDriver && FDriver->Conectada(); }

void TNelCustomDatabase::SetConnected(bool valor) {
  if (valor) {
    Conecta();
  } else {
    // Logging stays off after a reconnect until it is turned on again; the DadosGravaLog record is
    // kept.
    FGravaLog = false;
    Desconecta();
  }
}

void TNelCustomDatabase::Conecta() {
  // Settings changed while connected take effect at the next connect.
  if (Connected()) return;
  LimpaMapeamento();
  // The id lives in FParams, so it must be read before the list is cleared. Lines added by hand
  // through Params() are lost here.
  const QString driver = DriverName();
  FParams.clear();
  SetDriverName(driver);
  const QString host = FHostName.trimmed();
  if (!host.isEmpty()) FParams << QStringLiteral("Server=") + host;
  FParams << QStringLiteral("Database=") + FDatabase.trimmed();
  if (!FUser.trimmed().isEmpty()) FParams << QStringLiteral("User_name=") + FUser.trimmed();
  if (!FPassword.trimmed().isEmpty()) FParams << QStringLiteral("Password=") + FPassword.trimmed();
  if (FPort != 0) FParams << QStringLiteral("Port=") + QString::number(FPort);
  if (driver == QLatin1String("Ora")) {
    FParams << QStringLiteral("AuthMode=NORMAL");
    MapeamentoOracle();
  } else if (driver == QLatin1String("PG")) {
    MapeamentoPostgres();
  }
  if ((driver == QLatin1String("Ora") || driver == QLatin1String("PG")) && !FDriverODBC.trimmed().isEmpty())
    FParams << QStringLiteral("ODBCDriver=") + FDriverODBC.trimmed();
  else if (driver == QLatin1String("FB")) {
    if (!host.isEmpty()) FParams << QStringLiteral("Protocol=TCPIP");
    FParams << QStringLiteral("PageSize=4096");
    MapeamentoFirebird();
  }
  // The new driver reaches FDriver only after it has connected; on failure it is freed and the
  // component stays closed.
  std::unique_ptr<TNelConexaoDriver> novo = CriaConexaoDriver(driver);
  try {
    novo->Conecta(FParams);
  } catch (const ENelErroDriver& e) {
    // Servers do not echo the password, but nothing here may carry it on.
    const QString senha = FPassword.trimmed();
    if (senha.size() >= 4 && e.Mensagem().contains(senha)) {
      QString mensagem = e.Mensagem();
      // Cause and code go along with the masked text, so callers can still tell failures apart.
      throw ENelErroDriver(mensagem.replace(senha, QStringLiteral("****")), e.Causa(), e.Codigo());
    }
    throw;
  }
  FDriver = std::move(novo);
  // Counts successful connects only: the first gives 1, and a failed attempt leaves the number
  // alone.
  ++FConexao;
}

void TNelCustomDatabase::Desconecta() {
  if (!FDriver) return;
  // Taking the driver out first makes Connected() false at once, and the object is freed even if
  // the commit or rollback below raises.
  std::unique_ptr<TNelConexaoDriver> driver = std::move(FDriver);
  if (driver->TransacaoAtiva()) {
    if (OpcoesEfetivas().DisconnectAction == TNelAcaoDesconexao::xdCommit) {
      driver->Commit(false);
    } else {
      try {
        driver->Rollback(false);
      } catch (const ENelErroDriver& e) {
        // A link that broke rolled back on the server already.
        if (e.Causa() != TNelCausaErro::ConexaoPerdida) throw;
      }
    }
  }
  driver->Desconecta();
}

void TNelCustomDatabase::GetDatabase(TNelDatabase* pai) {
  if (!pai) throw EDatabaseError(MsgConexaoPaiNaoExiste());
  // Closing first ends an open transaction by the current DisconnectAction, before the settings
  // change.
  if (Connected()) SetConnected(false);
  SetDriverName(pai->DriverName());
  SetDatabaseName(pai->DatabaseName());
  // Host and database can be set apart from DatabaseName, so the parent's actual values overwrite
  // what SetDatabaseName split.
  FDatabase = pai->Database();
  FHostName = pai->HostName();
  FPort = pai->Port();
  FUser = pai->User();
  FPassword = pai->Password();
  FDriverODBC = pai->DriverODBC();
  try {
    SetConnected(true);
  } catch (const ENelErro& e) {
    throw EDatabaseError(MsgErroAbrirBase(e.Mensagem()));
  }
}

QString TNelCustomDatabase::DescricaoServidor() const {
  const QString driver = DriverName();
  QString servidor = driver == QLatin1String("PG")    ? QStringLiteral("PostgreSQL")
                     : driver == QLatin1String("Ora") ? QStringLiteral("Oracle")
                     : driver == QLatin1String("FB")  ? QStringLiteral("Firebird")
                                                      : driver;
  // Without a host the port is left out too: "Firebird, base erp".
  const QString host = FHostName.trimmed();
  if (!host.isEmpty())
    servidor += QStringLiteral(" em ") + host + (FPort != 0 ? QLatin1Char(':') + QString::number(FPort) : QString());
  return servidor + QStringLiteral(", base ") + FDatabase.trimmed();
}

template <typename Chamada>
auto TNelCustomDatabase::Vigiado(Chamada chamada, bool commit) -> decltype(chamada()) {
  try {
    return chamada();
  } catch (const ENelErroDriver& e) {
    // Other failures pass through unchanged and the driver stays usable.
    if (e.Causa() != TNelCausaErro::ConexaoPerdida) throw;
    // The link is gone: nothing may be rolled back or committed on it any more.
    if (std::unique_ptr<TNelConexaoDriver> morto = std::move(FDriver)) {
      try {
        morto->Desconecta();
      } catch (...) {
        // A broken link cannot be closed cleanly; the client's handle goes all the same.
      }
    }
    // The description is built from the settings, so it still works with the driver gone.
    throw ENelConexaoPerdida(MsgConexaoPerdida(DescricaoServidor(), e.Mensagem().simplified()), commit);
  }
}

TNelConexaoDriver& TNelCustomDatabase::DriverAberto() {
  // This raises EDatabaseError itself, not ENelErroDriver, so it passes Vigiado untouched. Commit
  // and Rollback on a closed connection therefore fail here instead of opening it.
  if (!Connected()) throw EDatabaseError(MsgConexaoFechada());
  return *FDriver;
}

const TNelOpcoesTransacao& TNelCustomDatabase::OpcoesEfetivas() const {
  // FTransaction is a QPointer: it turns null when the transaction object is destroyed, and the
  // connection's own options apply again.
  return FTransaction ? FTransaction->Options() : FTxOptions;
}

bool TNelCustomDatabase::InTransaction() const { return Connected() && FDriver->TransacaoAtiva(); }
void TNelCustomDatabase::StartTransaction() {
  // As a statement does, a transaction on a closed connection opens it first.
  if (!Connected()) SetConnected(true);
  Vigiado([this] { DriverAberto().IniciaTransacao(OpcoesEfetivas().EsperaBloqueio); });
}
void TNelCustomDatabase::Commit() {
  // The true flag marks the outcome as uncertain: if the link breaks now, the server may or may
  // not have committed.
  Vigiado([this] { DriverAberto().Commit(false); }, true);
}
void TNelCustomDatabase::CommitRetaining() {
  Vigiado([this] { DriverAberto().Commit(true); }, true);
}
void TNelCustomDatabase::Rollback() {
  Vigiado([this] { DriverAberto().Rollback(false); });
}
void TNelCustomDatabase::RollbackRetaining() {
  Vigiado([this] { DriverAberto().Rollback(true); });
}

void TNelCustomDatabase::IniciaSeNecessario() {
  // A statement on a closed connection opens it, as the platform's auto-connect does.
  if (!Connected()) SetConnected(true);
  TNelConexaoDriver& driver = DriverAberto();
  if (driver.TransacaoAtiva()) return;
  // With AutoStart off the caller must call StartTransaction first; the connection opened above
  // stays open.
  if (!OpcoesEfetivas().AutoStart) throw EDatabaseError(MsgSemTransacao());
  Vigiado([&] { driver.IniciaTransacao(OpcoesEfetivas().EsperaBloqueio); });
}

bool TNelCustomDatabase::RetornaLinhas(const QString& sql) {
  // Even this question needs an active transaction, so asking it may connect and start one.
  IniciaSeNecessario();
  return Vigiado([&] { return FDriver->RetornaLinhas(sql); });
}

template <typename Executa>
qint64 TNelCustomDatabase::ExecutaNoLimite(quint32 limiteMs, Executa executa) {
  IniciaSeNecessario();
  // The reference holds for the whole method: FDriver is only dropped when Vigiado raises, which
  // also leaves here.
  TNelConexaoDriver& driver = *FDriver;
  const TNelOpcoesTransacao& opcoes = OpcoesEfetivas();
  // Both options are needed for a statement to end its own transaction; otherwise it stays open
  // for the caller.
  const bool finaliza = opcoes.AutoStop && opcoes.AutoCommit;
  // The watchdog is gone before a lost link drops the driver it watches.
  const qint64 afetadas = Vigiado([&] {
    // Declared outside the try so that the handler can still ask whether the time ran out.
    TNelGuardaTempo guarda(&driver, limiteMs);
    try {
      return executa(driver);
    } catch (const ENelErroDriver& e) {
      // Once the limit has passed, the driver's error is replaced by the time-limit message with
      // cause Cancelado.
      if (guarda.Expirou())
        throw ENelErroDriver(MensagemTempoEsgotado(limiteMs, DriverName()), TNelCausaErro::Cancelado);
      if (finaliza && e.Causa() != TNelCausaErro::ConexaoPerdida) driver.Rollback(false);
      throw;
    }
  });
  // The commit runs after the watchdog has gone, so the time limit does not cover it.
  if (finaliza) Vigiado([&] { driver.Commit(false); }, true);
  return afetadas;
}

qint64 TNelCustomDatabase::ExecutaComando(const QString& sql, TNelDestinoLinhas* destino, quint32 limiteMs) {
  return ExecutaNoLimite(limiteMs, [&](TNelConexaoDriver& driver) { return driver.Executa(sql, destino); });
}

std::unique_ptr<TNelComandoPreparado> TNelCustomDatabase::PreparaComando(const QString& sql) {
  IniciaSeNecessario();
  return Vigiado([&] { return FDriver->PreparaComando(sql); });
}

qint64 TNelCustomDatabase::ExecutaPreparado(TNelComandoPreparado& comando, const QList<QVariant>& valores,
                                            TNelDestinoLinhas* destino, quint32 limiteMs) {
  // The driver argument is ignored because comando runs itself. The watchdog still cancels through
  // FDriver, so comando must have been prepared on the connection now open.
  return ExecutaNoLimite(limiteMs, [&](TNelConexaoDriver&) { return comando.Executa(valores, destino); });
}
