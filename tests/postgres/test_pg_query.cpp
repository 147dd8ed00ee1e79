// The query component on PostgreSQL: the transaction rules (start when not
// active, roll back retaining after an error), the wrapped error texts, the
// time limit that cancels a blocked statement, a lock conflict, and the
// translation on a live server.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <thread>

#include "NelFuncoesDB.h"
#include "NelLeituraDeFora.h"
#include "NelPostgresTeste.h"
#include "NelQuery.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

namespace {

class PgQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool criada = false;
    if (!criada)
      PostgresCompartilhado().CriaBase("query",
                                       {"CREATE TABLE PEDIDO (NUMERO VARCHAR(10) PRIMARY KEY, STATUS_EDI VARCHAR(1), "
                                        "VALOR NUMERIC(15,2), DT_EMISSAO DATE, OBS VARCHAR(40))"});
    criada = true;
  }
  void SetUp() override {
    PostgresCompartilhado().Executa(
        "query", {"DELETE FROM PEDIDO", "INSERT INTO PEDIDO VALUES ('100001', NULL, 10.5, '2026-11-03', 'a')",
                  "INSERT INTO PEDIDO VALUES ('100002', '1', NULL, '2026-11-20', '')"});
    PostgresCompartilhado().Configura(db, "query");
    q.SetDatabase(&db);
    DefineEspera([this](std::chrono::milliseconds tempo) { pausas.push_back(tempo.count()); });
  }
  void TearDown() override {
    LimitesExecucao() = TNelLimitesExecucao{};
    DefineEspera({});
  }
  void Sql(const QString& texto) {
    q.SQL().Clear();
    q.SQL().Add(texto);
  }
  QString LogSQL() const {
    return QString::fromLatin1(pasta.LeArquivo("Logs/" + QFileInfo(ArquivoLogSQL(RetornaNomeComputador())).fileName()));
  }
  QString Le(const QString& sql) { return LeDeFora(db, sql); }

  TPastaTeste pasta;
  TNelDatabase db;
  TNelQuery q;
  std::vector<int64_t> pausas;
};

// A second connection that holds the row lock of order 100001 until released.
class TBloqueio {
 public:
  TBloqueio() {
    PostgresCompartilhado().Configura(FDb, "query");
    FDb.ExecutaComando("UPDATE PEDIDO SET OBS = 'preso' WHERE NUMERO = '100001'", nullptr, CSemLimite);
  }
  void Libera() { FDb.Rollback(); }

 private:
  TNelDatabase FDb;
};

TEST_F(PgQuery, AFailedOpenIsWrappedAndTheTransactionGoesOn) {
  Sql("SELECT NADA FROM PEDIDO");
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro NelQuery.Open: ERROR: column \"nada\" does not exist"))
        << e.Mensagem().toStdString();
  }
  // PostgreSQL refuses every statement of a failed transaction: it was rolled back retaining.
  EXPECT_TRUE(db.InTransaction());
  Sql("SELECT COUNT(*) AS N FROM PEDIDO");
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

TEST_F(PgQuery, AFailedChangeIsLoggedRolledBackAndTheNextOneCommits) {
  Sql("UPDATE PEDIDO SET STATUS_EDI = '1' WHERE NUMERO = '100001'");
  q.ExecSQL();
  Sql("INSERT INTO PEDIDO (NUMERO) VALUES ('100002')");
  try {
    q.ExecSQL();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains("duplicate key value violates unique constraint")) << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().startsWith("Erro NelQuery.Open"));
  }
  EXPECT_TRUE(LogSQL().contains("|ExecSQL (ERROR: duplicate key value")) << LogSQL().toStdString();
  // The update before the failure went with the rollback, as the server's rules say.
  Sql("UPDATE PEDIDO SET STATUS_EDI = '2' WHERE NUMERO = '100002'");
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
  db.CommitRetaining();
  EXPECT_EQ(Le("SELECT NUMERO, STATUS_EDI FROM PEDIDO ORDER BY NUMERO"), "NUMERO;STATUS_EDI;\n100001;;\n100002;2;\n");
}

TEST_F(PgQuery, ABlockedChangeHitsTheTimeLimitAsProbableDeadlock) {
  LimitesExecucao().Outros = 300;
  TBloqueio bloqueio;
  Sql("UPDATE PEDIDO SET STATUS_EDI = 'Y' WHERE NUMERO = '100001'");
  try {
    q.ExecSQL();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Mensagem(),
              "ERRO PROVÁVEL DE DEADLOCK :\r\rUPDATE PEDIDO SET STATUS_EDI = 'Y' WHERE NUMERO = '100001'\r\n");
  }
  EXPECT_TRUE(LogSQL().contains("|ExecSQL ([PG] timeout expired")) << LogSQL().toStdString();
  bloqueio.Libera();
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
}

TEST_F(PgQuery, TryExecSQLRetriesTheTimeLimitAndGivesUpAfterFourRuns) {
  LimitesExecucao().Outros = 200;
  TBloqueio bloqueio;
  Sql("UPDATE PEDIDO SET STATUS_EDI = 'Y' WHERE NUMERO = '100001'");
  EXPECT_THROW(q.TryExecSQL(), EDatabaseError);
  EXPECT_EQ(pausas, std::vector<int64_t>({1000, 1000, 1000}));
  EXPECT_TRUE(LogSQL().contains("|TryExecSQL (Tentativa: 4) ([PG] timeout expired")) << LogSQL().toStdString();
}

// A long statement is cancelled by the watchdog (SQLCancel from its thread), and the connection stays usable.
TEST_F(PgQuery, TheWatchdogCancelsARunningStatement) {
  db.SetConnected(true);
  TNelDestinoVariantes* nenhum = nullptr;
  try {
    db.ExecutaComando("SELECT pg_sleep(30)", nenhum, 300);
    FAIL();
  } catch (const ENelErroDriver& e) {
    EXPECT_EQ(e.Causa(), TNelCausaErro::Cancelado);
    EXPECT_EQ(e.Mensagem(), "[PG] timeout expired: o comando excedeu o tempo limite de 300 ms e foi cancelado.");
  }
  db.RollbackRetaining();
  Sql("SELECT COUNT(*) AS N FROM PEDIDO");
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

// A claim that must not wait says NOWAIT: a held row is a lock conflict at once.
TEST_F(PgQuery, NowaitOnAHeldRowIsALockConflict) {
  TBloqueio bloqueio;
  db.SetConnected(true);
  try {
    db.ExecutaComando("SELECT STATUS_EDI FROM PEDIDO WHERE NUMERO = '100001' FOR UPDATE NOWAIT", nullptr, CSemLimite);
    FAIL();
  } catch (const ENelErroDriver& e) {
    EXPECT_EQ(e.Causa(), TNelCausaErro::ConflitoBloqueio);
    EXPECT_TRUE(e.Mensagem().startsWith("deadlock: ERROR: could not obtain lock on row")) << e.Mensagem().toStdString();
  }
}

// The program's own dialect on the live server: UDF_ functions, macros, month-first dates, empty strings.
TEST_F(PgQuery, TranslatedStatementsRunOnTheServer) {
  Sql("FIRST[(SELECT NUMERO, UDF_NVL(VALOR) AS VALOR, UDF_DAY(DT_EMISSAO) AS DIA, "
      "SUBSTRING(OBS FROM 1 FOR 1) AS INICIAL FROM PEDIDO WHERE DT_EMISSAO >= '11/10/2026' "
      "ORDER BY NUMERO DESCENDING) X, 'I', 1]");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("NUMERO").AsString(), "100002");
  EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 0);
  EXPECT_EQ(q.FieldByName("DIA").AsInteger(), 20);
  q.Close();
  Sql("SELECT LIST[NUMERO, ',', NUMERO] AS NUMEROS FROM PEDIDO WHERE OBS <> '' AND WEEK_NUMBER[DT_EMISSAO] = '45'");
  q.Open();
  EXPECT_EQ(q.FieldByName("NUMEROS").AsString(), "100001");
}

}  // namespace
