// The query component on an embedded database: result sets, changes, time
// limits, retries, the translation cache and the SQL log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <thread>
#include <vector>

#include "NelFirebirdTeste.h"
#include "NelFuncoesDB.h"
#include "NelLeituraDeFora.h"
#include "NelNumerosC.h"
#include "NelQuery.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "NelTraducaoSeam.h"

namespace {

// Drives the query component against one embedded Firebird database shared by the suite. Each
// fixture test starts from the same two rows and an open connection, puts its text in the query
// with Sql() and then opens or executes it. Results are checked in the query itself, through other
// connections that see only committed data, and in the SQL log file. Time limits, pauses, the
// clock and the translator are replaced through process-wide hooks, so lock conflicts and retries
// can be tested quickly. The last tests check static rules that need no connection.
std::unique_ptr<TBaseFirebirdTeste> gBase;

class Query : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gBase = std::make_unique<TBaseFirebirdTeste>(QStringList{
        "CREATE TABLE PEDIDO (ID INTEGER NOT NULL PRIMARY KEY, CLIENTE CHAR(8), VALOR NUMERIC(15,2), "
        "PESO NUMERIC(15,1), EMISSAO DATE, MOMENTO TIMESTAMP, OBS BLOB SUB_TYPE TEXT, STATUS_EDI VARCHAR(1))",
        "CREATE SEQUENCE G_TENTATIVAS"});
  }
  static void TearDownTestSuite() { gBase.reset(); }
  void SetUp() override {
    // Row 1 has a value in every column except STATUS_EDI and row 2 leaves the middle columns
    // null, so both kinds of read are covered. The sequence is reset as well, because rolling back
    // a transaction does not undo its steps.
    gBase->Executa({"DELETE FROM PEDIDO",
                    "INSERT INTO PEDIDO VALUES (1, 'ANA', 10.5, 2.5, '2026-03-01', '2026-03-01 14:30:15', "
                    "'observação longa', NULL)",
                    "INSERT INTO PEDIDO VALUES (2, 'BRUNO', NULL, NULL, NULL, NULL, NULL, '1')",
                    "ALTER SEQUENCE G_TENTATIVAS RESTART WITH 0"});
    gBase->Configura(db);
    db.SetConnected(true);
    q.SetDatabase(&db);
    // TryExecSQL's pauses are recorded, not slept.
    DefineEspera([this](std::chrono::milliseconds tempo) { pausas.push_back(tempo.count()); });
  }
  // Limits and the wait hook are shared by the whole process. Left in place, a shortened limit
  // would reach the next test and the hook would write to the pausas of a fixture already
  // destroyed.
  void TearDown() override {
    LimitesExecucao() = TNelLimitesExecucao{};
    DefineEspera({});
  }
  void Sql(const QString& texto) {
    q.SQL().Clear();
    q.SQL().Add(texto);
  }
  // Reads the log that the current clock and machine name point to. The file name carries the
  // date, so a test that replaces the clock must do so before the statement that logs. An empty
  // result is taken as nothing logged.
  QString LogSQL() const {
    return QString::fromLatin1(pasta.LeArquivo("Logs/" + QFileInfo(ArquivoLogSQL(RetornaNomeComputador())).fileName()));
  }

  // The order of these members matters: they are destroyed in reverse, so the query goes before
  // the connection it points to, and both go before the folder.
  TPastaTeste pasta;
  TNelDatabase db;
  TNelQuery q;
  std::vector<int64_t> pausas;  // milliseconds
};

TEST_F(Query, OpenReadsRowsWithTheFirebirdMappingRules) {
  Sql("SELECT ID, CLIENTE, VALOR, PESO, EMISSAO, MOMENTO, OBS FROM PEDIDO ORDER BY ID");
  q.Open();
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("ID").DataType(), ftInteger);
  EXPECT_EQ(q.FieldByName("VALOR").DataType(), ftFloat);  // BCD with 2 decimals becomes double
  EXPECT_EQ(q.FieldByName("PESO").DataType(), ftBCD);     // 1 decimal: outside the rule
  EXPECT_EQ(q.FieldByName("EMISSAO").DataType(), ftDate);
  EXPECT_EQ(q.FieldByName("MOMENTO").DataType(), ftDateTime);
  EXPECT_EQ(q.FieldByName("OBS").DataType(), ftMemo);
  q.First();
  EXPECT_EQ(q.FieldByName("CLIENTE").AsString(), "ANA");  // CHAR padding dropped
  EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 10.5);
  EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 2.5);
  EXPECT_EQ(q.FieldByName("EMISSAO").AsDate(), QDate(2026, 3, 1));
  // A time stamp keeps its date.
  EXPECT_EQ(q.FieldByName("MOMENTO").AsDateTime(), QDateTime(QDate(2026, 3, 1), QTime(14, 30, 15)));
  EXPECT_EQ(q.FieldByName("OBS").AsString(), QString::fromUtf8("observação longa"));
  q.Next();
  EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
  EXPECT_TRUE(q.FieldByName("OBS").IsNull());
  q.Next();
  EXPECT_TRUE(q.Eof());
}

// Open decides by the first six characters of the text. A lower-case update is executed and leaves
// no result set; with a blank line in front the text no longer starts with the verb, so it is
// opened as a query and fails.
TEST_F(Query, OpenOfALowerCaseUpdateExecutesItAndABlankLineFirstDoesNot) {
  Sql("update PEDIDO set STATUS_EDI = '2' where ID = 1");
  q.Open();
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.RowsAffected(), 1);
  db.CommitRetaining();
  EXPECT_EQ(LeDeFora(db, "SELECT STATUS_EDI FROM PEDIDO WHERE ID = 1"), "STATUS_EDI;\n2;\n");

  q.SQL().Clear();
  q.SQL().Add("");
  q.SQL().Add("UPDATE PEDIDO SET STATUS_EDI = '3' WHERE ID = 1");
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro NelQuery.Open: ")) << e.Mensagem().toStdString();
  }
  // Committing would make a wrongly executed update visible, so the unchanged '2' shows that
  // nothing was written.
  db.CommitRetaining();
  EXPECT_EQ(LeDeFora(db, "SELECT STATUS_EDI FROM PEDIDO WHERE ID = 1"), "STATUS_EDI;\n2;\n");
}

TEST_F(Query, ErrorsAreWrappedAndExecutionFailuresLogged) {
  DefineRelogio([] { return QDateTime(QDate(2026, 5, 4), QTime(8, 9, 10)); });
  Sql("SELECT NADA FROM PEDIDO");
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro NelQuery.Open: ")) << e.Mensagem().toStdString();
    EXPECT_TRUE(e.Mensagem().contains("NADA"));
  }
  EXPECT_TRUE(LogSQL().isEmpty());  // a failed open is not an execution

  Sql("INSERT INTO PEDIDO (ID) VALUES (1)");
  try {
    // Open passes an INSERT on to execution. The failure is therefore logged as ExecSQL, while the
    // message the caller gets names Open.
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro NelQuery.Open: violation of PRIMARY or UNIQUE KEY"))
        << e.Mensagem().toStdString();
  }
  const QString log = LogSQL();
  EXPECT_TRUE(log.startsWith("|" + RetornaIPLocal() + "||" + db.NmUsuario() + "|04/05/26 08:09:10|ExecSQL (violation"))
      << log.toStdString();
  EXPECT_TRUE(log.endsWith("): INSERT INTO PEDIDO (ID) VALUES (1)|\r\n")) << log.toStdString();
}

TEST_F(Query, AnUnwritableSqlLogLeavesTheServersErrorToTheCaller) {
  QStringList avisos;
  DefineAvisoFalhaLogSQL([&](const QString& m) { avisos << m; });
  // The log file's name is taken by a folder: the line cannot be written.
  QDir().mkpath(ArquivoLogSQL(RetornaNomeComputador()));
  // Both ways of executing are tried. Each must raise the server's own error and give one notice
  // about the log, hence two notices in all.
  for (const bool tentativas : {false, true}) {
    Sql("UPDATE NADA SET A = 1");
    try {
      tentativas ? q.TryExecSQL() : q.ExecSQL();
      FAIL();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Mensagem().contains("Table unknown")) << e.Mensagem().toStdString();
    }
  }
  // The hook refers to the local list, so it has to be removed before the test returns.
  DefineAvisoFalhaLogSQL({});
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos[0].startsWith("Erro de E/S ao gravar o log SQL")) << avisos[0].toStdString();
}

TEST_F(Query, TimeLimitsFollowDriverAndSwitches) {
  struct TCaso {
    QString driver;
    bool tempoLimite;
    quint32 esperado;
  };
  // The limit is chosen before the missing connection is noticed, so it can be read although each
  // execution throws. With the switch off, even FB runs without a limit.
  for (const TCaso& c : {TCaso{"FB", true, 60000}, TCaso{"Ora", true, 30000}, TCaso{"FB", false, CSemLimite}}) {
    TNelDatabase outra;
    outra.SetDriverName(c.driver);
    TNelQuery consulta;
    consulta.SetDatabase(&outra);
    consulta.SetTempoLimite(c.tempoLimite);
    consulta.SQL().Add("UPDATE X SET Y = 1");
    EXPECT_THROW(consulta.ExecSQL(), EDatabaseError);  // never connected
    EXPECT_EQ(consulta.CmdExecTimeout(), c.esperado) << c.driver.toStdString();
  }
  q.SetCmdExecTimeout(1234);
  Sql("SELECT ID FROM PEDIDO");
  q.Open();
  EXPECT_EQ(q.CmdExecTimeout(), CSemLimite);  // an open has no limit ...
  q.Close();
  q.SetTimeOutOpen(true);
  // Set again because the open above replaced 1234 with CSemLimite.
  q.SetCmdExecTimeout(1234);
  q.Open();
  EXPECT_EQ(q.CmdExecTimeout(), 1234u);  // ... unless TimeOutOpen keeps it
}

// A count read through a connection of its own.
int ContaDeFora(const QString& sql) {
  // A new connection for each call also means a new transaction. Polling relies on this:
  // Firebird's monitoring tables keep the same snapshot for the whole of a transaction.
  TNelDatabase outra;
  gBase->Configura(outra);
  outra.SetConnected(true);
  struct TLe : TNelDestinoVariantes {
    int n = 0;

    void Linha(QVariant* v) override { n = v[0].toInt(); }
  } le;
  outra.ExecutaComando(sql, &le, CSemLimite);
  return le.n;
}

// Holds a row lock from a second connection until released.
class TBloqueio {
 public:
  // The update is left uncommitted on purpose: the open transaction is what keeps row 1 locked.
  TBloqueio() {
    gBase->Configura(FDb);
    FDb.SetConnected(true);
    FDb.ExecutaComando("UPDATE PEDIDO SET STATUS_EDI = 'X' WHERE ID = 1", nullptr, CSemLimite);
  }
  // Joining is required, since destroying a std::thread that is still joinable ends the program.
  ~TBloqueio() { Libera(); }
  // Ends the holding transaction, from another thread, once a statement of
  // another connection that names sTrecho is running (waiting on the lock).
  void LiberaQuandoEsperarem(const QString& sTrecho, bool commit) {
    // From here until the join, FDb belongs to the thread; the test must not use it meanwhile.
    FThread = std::thread([this, sTrecho, commit] {
      // State 1 is a running statement. The current connection is left out because this query
      // contains sTrecho in its own text and would find itself. sTrecho goes inside a quoted
      // literal, so it must not contain an apostrophe.
      const QString esperando =
          "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
          "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING '" +
          sTrecho + "'";
      // Polls every 10 ms for at most 30 seconds. When the time runs out the transaction is ended
      // anyway, so a statement that never shows up fails the test and does not hang it.
      for (QDeadlineTimer prazo(30000); !prazo.hasExpired() && ContaDeFora(esperando) == 0;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      commit ? FDb.Commit() : FDb.Rollback();
    });
  }
  void Libera() {
    // The join comes first so that InTransaction() is read after the thread has finished with FDb.
    // If the thread ended the transaction, or Libera was called before, there is nothing left to
    // roll back.
    if (FThread.joinable()) FThread.join();
    if (FDb.InTransaction()) FDb.Rollback();
  }

 private:
  TNelDatabase FDb;
  std::thread FThread;
};

// Sequence steps stay when a transaction is rolled back, so failed runs are counted too. ID = 1
// selects a single row, which keeps it to one step for each run.
const QString kAtualizacaoContada = "UPDATE PEDIDO SET STATUS_EDI = 'Q' WHERE ID = 1 AND GEN_ID(G_TENTATIVAS, 1) > 0";

// Every run of kAtualizacaoContada bumps the sequence, whatever becomes of its transaction.
int Tentativas() { return ContaDeFora("SELECT GEN_ID(G_TENTATIVAS, 0) FROM RDB$DATABASE"); }

TEST_F(Query, ABlockedStatementHitsTheTimeLimitAsProbableDeadlock) {
  // 300 ms in place of the usual 60000, so the wait for the lock ends quickly.
  LimitesExecucao().Firebird = 300;
  TBloqueio bloqueio;
  Sql("UPDATE PEDIDO SET STATUS_EDI = 'Y' WHERE ID = 1");
  try {
    q.ExecSQL();
    FAIL();
  } catch (const EDatabaseError& e) {
    // ExecSQL replaces the whole message when the limit is hit; the server's text is found only in
    // the log, checked next.
    EXPECT_EQ(e.Mensagem(), "ERRO PROVÁVEL DE DEADLOCK :\r\rUPDATE PEDIDO SET STATUS_EDI = 'Y' WHERE ID = 1\r\n");
  }
  EXPECT_TRUE(LogSQL().contains("|ExecSQL ([FB] timeout expired")) << LogSQL().toStdString();
  // Released by hand, not by the destructor, so that the same query can run again within the test.
  bloqueio.Libera();
  // The connection and its transaction stay usable.
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
}

TEST_F(Query, TryExecSQLRetriesAConflictThatClears) {
  TBloqueio bloqueio;
  // The holder commits once the update waits on its lock: the update gets an update conflict.
  bloqueio.LiberaQuandoEsperarem("G_TENTATIVAS", true);
  Sql(kAtualizacaoContada);
  q.TryExecSQL();
  // The first run meets the conflict and the second succeeds, with one pause between them. A
  // failure that a retry overcomes is not logged.
  EXPECT_EQ(Tentativas(), 2);
  EXPECT_EQ(q.RowsAffected(), 1);
  EXPECT_TRUE(LogSQL().isEmpty());
  EXPECT_EQ(pausas, std::vector<int64_t>({1000}));
}

TEST_F(Query, TryExecSQLGivesUpAfterFourRunsAndLogsOnce) {
  // The lock is never released here, so each run waits its full 200 ms and then times out.
  LimitesExecucao().Firebird = 200;
  TBloqueio bloqueio;
  Sql(kAtualizacaoContada);
  try {
    q.TryExecSQL();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains("timeout expired")) << e.Mensagem().toStdString();  // the server's own text
  }
  // Four runs have three pauses between them, and only the last failure reaches the log, with its
  // attempt number.
  EXPECT_EQ(Tentativas(), 4);
  const QString log = LogSQL();
  EXPECT_EQ(log.count("\r\n"), 1);
  EXPECT_TRUE(log.contains("|TryExecSQL (Tentativa: 4) ([FB] timeout expired")) << log.toStdString();
  EXPECT_EQ(pausas, std::vector<int64_t>({1000, 1000, 1000}));  // one second before each run again
}

TEST_F(Query, TryExecSQLDoesNotRetryOtherErrors) {
  // The unknown column is an error that waiting cannot cure: it is logged as attempt 1 and no
  // pause is asked for.
  Sql("UPDATE PEDIDO SET NADA = 1 WHERE GEN_ID(G_TENTATIVAS, 1) > 0");
  EXPECT_THROW(q.TryExecSQL(), EDatabaseError);
  EXPECT_TRUE(LogSQL().contains("|TryExecSQL (Tentativa: 1) (")) << LogSQL().toStdString();
  EXPECT_TRUE(pausas.empty());
}

TEST_F(Query, TranslationRunsOncePerTextAndIsCached) {
  int traducoes = 0;
  // Counts its calls and marks its result, so a translated text can be told from the original. It
  // captures locals and must be removed at the end of the test.
  DefineTradutorSQL([&](const QString& sql, const QString& driver, TNelCustomDatabase* conexao) {
    ++traducoes;
    EXPECT_EQ(driver, "FB");
    EXPECT_EQ(conexao, &db);
    return sql.trimmed() + " /* traduzido */";
  });
  Sql("SELECT ID FROM PEDIDO");
  q.Open();
  // Open writes the translation back into the query's lines, which is why a second Open without a
  // new Sql() starts from the translated text.
  EXPECT_EQ(q.SQL().Text(), "SELECT ID FROM PEDIDO /* traduzido */\r\n");
  q.Close();
  Sql("SELECT ID FROM PEDIDO");
  q.Open();
  EXPECT_EQ(traducoes, 1);  // the same text comes from the cache
  q.Close();
  q.Open();  // the lines now hold the translation: it goes through once more
  EXPECT_EQ(traducoes, 2);
  q.Close();
  // Another letter case may hold other literals: translated anew, never taken from the cache.
  Sql("select id from pedido where 'a' = 'A'");
  q.Open();
  EXPECT_EQ(traducoes, 3);
  EXPECT_EQ(q.SQL().Text(), "select id from pedido where 'a' = 'A' /* traduzido */\r\n");
  DefineTradutorSQL({});
}

TEST_F(Query, TheFullTranslationRunsOnFirebird) {
  // The ERP's UDF names reach Firebird under its own built-in names.
  Sql("SELECT UDF_LEN('abc') AS N FROM RDB$DATABASE");
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
}

TEST_F(Query, GravaLogWritesEveryTranslatedStatement) {
  // Switched on after the connect made in SetUp, since a disconnect turns it off. Two opens must
  // give two lines, even though the text is the same.
  db.SetGravaLog(true);
  db.SetNmUsuario("OPERADOR");
  Sql("SELECT ID FROM PEDIDO");
  q.Open();
  q.Close();
  q.Open();
  const QString log = LogSQL();
  EXPECT_EQ(log.count("|OPERADOR|"), 2) << log.toStdString();
  EXPECT_TRUE(log.contains("|SELECT ID FROM PEDIDO|\r\n"));
}

TEST_F(Query, AdoptsTheConnectionItIsLinkedTo) {
  TNelQuery ligada;
  // Only the link is set here; Open must fill in Database from it.
  ligada.SetConnection(&db);
  ligada.SQL().Add("SELECT COUNT(*) FROM PEDIDO");
  ligada.Open();
  EXPECT_EQ(ligada.Database(), &db);
  EXPECT_EQ(ligada.Fields()[0].AsInteger(), 2);

  int argc = 1;
  char nome[] = "teste";
  char* argv[] = {nome};
  // QCoreApplication keeps references to argc and argv, so both are locals that outlive it.
  TComNumerosC<QCoreApplication> app(argc, argv);
  QObject tabela(&app);
  tabela.setObjectName("Tabela");
  // Owned by tabela, which deletes it. tabela is declared after app and so is destroyed first,
  // taking itself off the application's children.
  TNelDatabase* ib = new TNelDatabase(&tabela);
  ib->setObjectName("IBDatabase");
  gBase->Configura(*ib);
  // Neither Database nor a connection is set: Open must find ib among the application's objects.
  TNelQuery solta;
  solta.SQL().Add("SELECT COUNT(*) FROM PEDIDO");
  solta.Open();
  EXPECT_EQ(solta.Database(), ib);
  // The query is closed before its connection, and both before tabela deletes ib.
  solta.Close();
  ib->SetConnected(false);
}

TEST_F(Query, WithoutAnyConnectionTheErrorSaysSo) {
  TNelQuery solta;
  solta.SQL().Add("SELECT 1 FROM RDB$DATABASE");
  try {
    solta.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Mensagem(),
              "Erro NelQuery.Open: A consulta não tem conexão com o banco de dados (Database não definido).");
  }
  EXPECT_THROW(solta.ExecSQL(), EDatabaseError);
}

TEST_F(Query, DeleteIsSilentlyBlockedByDefault) {
  Sql("SELECT ID FROM PEDIDO ORDER BY ID");
  q.Open();
  // The refusal is an EAbort, with the rows left as they were and no dialog recorded.
  EXPECT_THROW(q.Delete(), EAbort);
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty());
}

TEST_F(Query, StatementTerminatorIsDroppedBeforeSending) {
  // Both the semicolon and the blanks after it must go, as the server is sent one statement
  // without a terminator.
  Sql("ALTER TABLE PEDIDO ADD EXTRA VARCHAR(1);  ");
  q.ExecSQL();
  db.CommitRetaining();
  // Puts the table back for the other tests. SetUp deletes only rows, and its INSERT without a
  // column list needs exactly the original eight columns.
  Sql("ALTER TABLE PEDIDO DROP EXTRA");
  q.ExecSQL();
  db.CommitRetaining();
}

TEST(CamposQuery, FieldClassTableAndCurrencySizes) {
  EXPECT_EQ(TNelQuery::GetFieldClass(ftCurrency).Nome, "TNelFloatField");
  EXPECT_EQ(TNelQuery::GetFieldClass(ftMemo).Nome, "TNelBlobField");
  EXPECT_EQ(TNelQuery::GetFieldClass(ftOraClob).Nome, "TNelBlobField");
  EXPECT_NE(TNelQuery::GetFieldClass(ftString).Nome, "TNelBlobField");
  EXPECT_EQ(TNelBlobField::SetFieldType(ftOraClob), ftMemo);
  EXPECT_EQ(TNelBlobField::SetFieldType(ftBlob), ftBlob);
  // The limit is inclusive: 32 passes and 33 is refused.
  EXPECT_NO_THROW(TNelFloatField::CheckTypeSize(32));
  try {
    TNelFloatField::CheckTypeSize(33);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Mensagem(), "Invalid field size");
  }
}

// The first six characters are compared without regard to case and without trimming, so one
// leading blank or line break makes an update count as something else. Open relies on this choice.
TEST(ComandoAtualizacao, FirstSixCharacters) {
  EXPECT_TRUE(TNelQuery::ComandoAtualizacao("update x"));
  EXPECT_TRUE(TNelQuery::ComandoAtualizacao("INSERT INTO"));
  EXPECT_TRUE(TNelQuery::ComandoAtualizacao("Delete from"));
  EXPECT_FALSE(TNelQuery::ComandoAtualizacao(" UPDATE x"));
  EXPECT_FALSE(TNelQuery::ComandoAtualizacao("\r\nUPDATE x"));
  EXPECT_FALSE(TNelQuery::ComandoAtualizacao("SELECT"));
}

}  // namespace
