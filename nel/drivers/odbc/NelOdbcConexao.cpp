#include "NelOdbcConexao.h"

#include <sqlucode.h>

#include <QScopeGuard>

#include "NelMensagensDB.h"
#include "NelOdbcErro.h"
#include "NelOdbcLeitura.h"
#include "NelOdbcPreparado.h"
#include "NelOdbcTexto.h"

namespace {
// A connect waits this long for the server before it fails.
constexpr SQLULEN kLimiteConexaoS = 30;

SQLWCHAR* Largo(const QString& texto) {
  return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(texto.utf16()));
}

// One ODBC environment for the process (ODBC 3 behaviour).
SQLHENV Ambiente() {
  static const SQLHENV ambiente = [] {
    SQLHENV h = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
      throw ENelErroDriver(QStringLiteral("O gerenciador ODBC não pôde ser iniciado."));
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return h;
  }();
  return ambiente;
}

// The one value a statement answers (SHOW), read straight from the handles.
QString LeValor(SQLHDBC conexao, const QString& sql) {
  SQLHSTMT comando = SQL_NULL_HSTMT;
  VerificaOdbc(SQLAllocHandle(SQL_HANDLE_STMT, conexao, &comando), SQL_HANDLE_DBC, conexao);
  const auto libera = qScopeGuard([comando] { SQLFreeHandle(SQL_HANDLE_STMT, comando); });
  VerificaOdbc(SQLExecDirectW(comando, Largo(sql), SQL_NTS), SQL_HANDLE_STMT, comando);
  if (SQLFetch(comando) != SQL_SUCCESS) return QString();
  SQLWCHAR valor[256] = {};
  SQLLEN tamanho = 0;
  VerificaOdbc(SQLGetData(comando, 1, SQL_C_WCHAR, valor, sizeof valor, &tamanho), SQL_HANDLE_STMT, comando);
  if (tamanho <= 0) return QString();
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(valor),
                            qMin<qsizetype>(tamanho / qsizetype(sizeof(SQLWCHAR)), 255));
}

// What a PostgreSQL session must be before the program works on it; raises
// the reason when it is not. Each check names what to use instead.
void VerificaSessaoPostgres(SQLHDBC conexao, const QStringList& parametros) {
  SQLWCHAR arquivo[256] = {};
  SQLSMALLINT tamanho = 0;
  if (SQL_SUCCEEDED(SQLGetInfoW(conexao, SQL_DRIVER_NAME, arquivo, sizeof arquivo, &tamanho)) &&
      DriverPostgresAnsi(QString::fromUtf16(reinterpret_cast<const char16_t*>(arquivo)))) {
    QString driver = ParametroConexao(parametros, QStringLiteral("ODBCDriver"));
    if (driver.isEmpty()) driver = DriverOdbcPadrao(QStringLiteral("PG"));
    throw ENelErroDriver(MsgDriverAnsi(driver));
  }
  const QString padrao = LeValor(conexao, QStringLiteral("SHOW standard_conforming_strings"));
  if (padrao.compare(QLatin1String("on"), Qt::CaseInsensitive) != 0) throw ENelErroDriver(MsgStringsNaoPadrao(padrao));
  const QString codificacao = LeValor(conexao, QStringLiteral("SHOW server_encoding"));
  if (codificacao.compare(QLatin1String("SQL_ASCII"), Qt::CaseInsensitive) == 0)
    throw ENelErroDriver(
        MsgCodificacaoNaoSuportada(ParametroConexao(parametros, QStringLiteral("Database")), codificacao));
}
}  // namespace

TNelOdbcConexao::TNelOdbcConexao(QString driverId) : FDriverId(std::move(driverId)) {}

TNelOdbcConexao::~TNelOdbcConexao() {
  try {
    if (FTransacaoAtiva) Rollback(false);
    Desconecta();
  } catch (...) {
    // Nothing to report to anyone at this point.
  }
}

void TNelOdbcConexao::Conecta(const QStringList& parametros) {
  if (FConexao != SQL_NULL_HDBC) return;
  if (ParametroConexao(parametros, QStringLiteral("Database")).isEmpty())
    throw ENelErroDriver(QStringLiteral("Nenhum banco de dados informado (Database)."));
  SQLHDBC conexao = SQL_NULL_HDBC;
  VerificaOdbc(SQLAllocHandle(SQL_HANDLE_DBC, Ambiente(), &conexao), SQL_HANDLE_ENV, Ambiente());
  SQLSetConnectAttrW(conexao, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLimiteConexaoS), 0);
  const QString texto = TextoConexaoOdbc(FDriverId, parametros);
  const SQLRETURN r =
      SQLDriverConnectW(conexao, nullptr, Largo(texto), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(r)) {
    const TDiagnosticoOdbc d = LeDiagnostico(SQL_HANDLE_DBC, conexao);
    SQLFreeHandle(SQL_HANDLE_DBC, conexao);
    // IM002: no such driver is registered; IM003 (unixODBC: 01000 "Can't open
    // lib"): its library, or one it needs, cannot be loaded.
    if (d.Estado.startsWith(QLatin1String("IM")) || d.Texto.contains(QLatin1String("Can't open lib"))) {
      QString driver = ParametroConexao(parametros, QStringLiteral("ODBCDriver"));
      if (driver.isEmpty()) driver = DriverOdbcPadrao(FDriverId);
      throw ENelErroDriver(MsgDriverOdbcAusente(driver, d.Texto));
    }
    throw ENelErroDriver(d.Texto, CausaOdbc(d), d.Nativo);
  }
  const SQLRETURN manual =
      SQLSetConnectAttrW(conexao, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
  if (!SQL_SUCCEEDED(manual)) {
    const TDiagnosticoOdbc d = LeDiagnostico(SQL_HANDLE_DBC, conexao);
    SQLDisconnect(conexao);
    SQLFreeHandle(SQL_HANDLE_DBC, conexao);
    throw ENelErroDriver(d.Texto);
  }
  if (FDriverId == QLatin1String("PG")) {
    try {
      VerificaSessaoPostgres(conexao, parametros);
      // The checks opened the server's first transaction; the program's starts clean.
      VerificaOdbc(SQLEndTran(SQL_HANDLE_DBC, conexao, SQL_ROLLBACK), SQL_HANDLE_DBC, conexao);
    } catch (...) {
      SQLDisconnect(conexao);
      SQLFreeHandle(SQL_HANDLE_DBC, conexao);
      throw;
    }
  }
  FConexao = conexao;
}

void TNelOdbcConexao::Desconecta() {
  if (FConexao == SQL_NULL_HDBC) return;
  SQLHDBC conexao = FConexao;
  FConexao = SQL_NULL_HDBC;
  if (FTransacaoAtiva) SQLEndTran(SQL_HANDLE_DBC, conexao, SQL_ROLLBACK);
  FTransacaoAtiva = false;
  // A broken link cannot be closed cleanly; the handle goes all the same.
  SQLDisconnect(conexao);
  SQLFreeHandle(SQL_HANDLE_DBC, conexao);
}

void TNelOdbcConexao::IniciaTransacao(bool) {
  // Manual-commit mode: the server opens its transaction with the next
  // statement. A claim that must not wait says NOWAIT in its own statement.
  if (FConexao == SQL_NULL_HDBC) throw ENelErroDriver(QStringLiteral("Conexão não está aberta."));
  FTransacaoAtiva = true;
}

void TNelOdbcConexao::Termina(SQLSMALLINT acao, bool retendo) {
  if (!FTransacaoAtiva || FConexao == SQL_NULL_HDBC) return;
  VerificaOdbc(SQLEndTran(SQL_HANDLE_DBC, FConexao, acao), SQL_HANDLE_DBC, FConexao);
  FTransacaoAtiva = retendo;
}

void TNelOdbcConexao::Commit(bool retendo) {
  Vigia([&] { Termina(SQL_COMMIT, retendo); });
}
void TNelOdbcConexao::Rollback(bool retendo) {
  Vigia([&] { Termina(SQL_ROLLBACK, retendo); });
}

void TNelOdbcConexao::ReclassificaPerda(const ENelErroDriver& erro) const {
  if (erro.Causa() == TNelCausaErro::ConexaoPerdida || FConexao == SQL_NULL_HDBC) return;
  // psqlODBC reports some calls on a session the server ended with a state
  // of no class ("No query has been executed with that handle"); the
  // connection itself knows it is dead.
  SQLUINTEGER morta = SQL_CD_FALSE;
  if (SQL_SUCCEEDED(SQLGetConnectAttrW(FConexao, SQL_ATTR_CONNECTION_DEAD, &morta, 0, nullptr)) && morta == SQL_CD_TRUE)
    throw ENelErroDriver(MsgConexaoFechadaNoServidor(erro.Mensagem()), TNelCausaErro::ConexaoPerdida, erro.Codigo());
}

SQLHSTMT TNelOdbcConexao::NovoComando(const QString& sql, bool preparar) {
  if (FConexao == SQL_NULL_HDBC) throw ENelErroDriver(QStringLiteral("Conexão não está aberta."));
  SQLHSTMT comando = SQL_NULL_HSTMT;
  VerificaOdbc(SQLAllocHandle(SQL_HANDLE_STMT, FConexao, &comando), SQL_HANDLE_DBC, FConexao);
  Executando(comando);
  if (preparar) {
    const SQLRETURN r = SQLPrepareW(comando, Largo(sql), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
      try {
        FalhaOdbc(SQL_HANDLE_STMT, comando);
      } catch (...) {
        LiberaComando(comando);
        throw;
      }
    }
  }
  return comando;
}

void TNelOdbcConexao::Executando(SQLHSTMT comando) {
  if (comando != SQL_NULL_HSTMT) FTransacaoAtiva = true;
  std::lock_guard trava(FMutexComando);
  FComandoAtual = comando;
}

void TNelOdbcConexao::LiberaComando(SQLHSTMT comando) {
  Executando(SQL_NULL_HSTMT);
  SQLFreeHandle(SQL_HANDLE_STMT, comando);
}

std::unique_ptr<TNelComandoPreparado> TNelOdbcConexao::PreparaComando(const QString& comandoSql) {
  return Vigia([&] { return Prepara(comandoSql); });
}

std::unique_ptr<TNelComandoPreparado> TNelOdbcConexao::Prepara(const QString& comandoSql) {
  const QString sql = FDriverId == QLatin1String("Ora") ? SemTerminadorOracle(comandoSql) : comandoSql;
  SQLHSTMT comando = NovoComando(sql, true);
  Executando(SQL_NULL_HSTMT);
  return NovoComandoOdbc(*this, comando, FDriverId, sql);
}

bool TNelOdbcConexao::RetornaLinhas(const QString& sql) {
  SQLHSTMT comando = Vigia([&] { return NovoComando(sql, true); });
  SQLSMALLINT colunas = 0;
  const SQLRETURN r = SQLNumResultCols(comando, &colunas);
  LiberaComando(comando);
  return SQL_SUCCEEDED(r) && colunas > 0;
}

qint64 TNelOdbcConexao::Executa(const QString& comandoSql, TNelDestinoLinhas* destino) {
  return Vigia([&] { return ExecutaTexto(comandoSql, destino); });
}

qint64 TNelOdbcConexao::ExecutaTexto(const QString& comandoSql, TNelDestinoLinhas* destino) {
  const QString sql = FDriverId == QLatin1String("Ora") ? SemTerminadorOracle(comandoSql) : comandoSql;
  // With a receiver the statement is prepared first, so that one returning
  // no rows is refused before it changes anything.
  SQLHSTMT comando = NovoComando(sql, destino != nullptr);
  qint64 afetadas = -1;
  try {
    if (destino) {
      ExigeResultado(comando);
      afetadas = ResultadoOdbc(comando, SQLExecute(comando), FDriverId, sql, destino);
    } else {
      afetadas = ResultadoOdbc(comando, SQLExecDirectW(comando, Largo(sql), SQL_NTS), FDriverId, sql, nullptr);
    }
  } catch (...) {
    LiberaComando(comando);
    throw;
  }
  LiberaComando(comando);
  return afetadas;
}

void TNelOdbcConexao::Cancela() {
  std::lock_guard trava(FMutexComando);
  if (FComandoAtual != SQL_NULL_HSTMT) SQLCancel(FComandoAtual);
}
