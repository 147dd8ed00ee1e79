// The ODBC driver on a real PostgreSQL: connecting, its failures and their
// messages, transactions with commit-retaining emulated.
#include <gtest/gtest.h>

#include "NelDatabase.h"
#include "NelFirebirdTeste.h"
#include "NelLeituraDeFora.h"
#include "NelPostgresTeste.h"
#include "NelQuery.h"
#include "NelTestSupport.h"

namespace {

// The database is created once for the suite, while each test gets its own db object. Rows that a
// test commits stay for the tests after it, so a test that publishes a row has to delete it again.
class PgConexao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PostgresCompartilhado().CriaBase(
        "conexao", {"CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(20))", "INSERT INTO T VALUES (1, 'um')"});
  }
  void SetUp() override { PostgresCompartilhado().Configura(db, "conexao"); }

  // Reads through a session other than db's, so it sees committed data only. The text is a header
  // line and then one line per row, with a semicolon after each value.
  QString Le(const QString& sql) { return LeDeFora(db, sql); }

  TPastaTeste pasta;
  TNelDatabase db;
};

TEST_F(PgConexao, ConnectsWithTheParametersAndReadsRows) {
  db.SetConnected(true);
  const int porta = PostgresCompartilhado().Porta();
  EXPECT_EQ(db.Params(),
            QStringList({"DriverID=PG", "Server=127.0.0.1", "Database=conexao", "User_name=nel",
                         "Password=" + PostgresCompartilhado().Senha(), "Port=" + QString::number(porta)}));
  EXPECT_EQ(Le("SELECT ID, NOME FROM T"), "ID;NOME;\n1;um;\n");
}

struct TCasoFalha {
  const char* nome;
  bool portaErrada;
  // A null senha keeps the configured password; base replaces the database name in every case,
  // even when empty.
  QString senha, base;
  const char* trecho;  // part of the message
};
class PgFalha : public ::testing::TestWithParam<TCasoFalha> {
 protected:
  TPastaTeste pasta;
};

// Each case must fail at connect with a recognizable part of the cause, leave the object
// disconnected and keep the password out of the message, since messages reach users and logs.
TEST_P(PgFalha, FailsWithTheServersMessageAndNeverThePassword) {
  const TCasoFalha& c = GetParam();
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, c.base);
  // The wrong password holds a semicolon and a closing brace, which have a meaning in ODBC
  // connection strings. Only if they are escaped does the attempt get as far as the server's own
  // refusal.
  if (!c.senha.isNull()) db.SetPassword(c.senha);
  if (c.portaErrada) db.SetPort(PortaLivre());
  try {
    db.SetConnected(true);
    FAIL() << "connected";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().contains(c.trecho, Qt::CaseInsensitive)) << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().contains(db.Password())) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(db.Connected());
}

// The lambda names each case after nome, so nome may hold only letters, digits and underscores, as
// GoogleTest demands, and must be unique in the list.
INSTANTIATE_TEST_SUITE_P(
    Casos, PgFalha,
    ::testing::Values(TCasoFalha{"SenhaErrada", false, "senha;errada}", "postgres", "password authentication failed"},
                      TCasoFalha{"BaseInexistente", false, QString(), "nao_existe", "does not exist"},
                      TCasoFalha{"NinguemNaPorta", true, QString(), "postgres", "connection"},
                      TCasoFalha{"SemBase", false, QString(), "", "Nenhum banco de dados informado (Database)."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PgConexao, MissingOdbcDriverIsNamedWithTheKeyToSet) {
  db.SetDriverODBC("Driver Que Nao Existe");
  try {
    db.SetConnected(true);
    FAIL() << "connected";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(
        e.Mensagem().startsWith("O driver ODBC \"Driver Que Nao Existe\" não está instalado nesta estação "
                                "(chave DriverODBC da seção [Banco] do EDI.ini): "))
        << e.Mensagem().toStdString();
  }
  // The ODBCDriver entry appears once a driver has been set; with the default one the list ends at
  // Port, as the connection test expects.
  EXPECT_EQ(db.Params().last(), "ODBCDriver=Driver Que Nao Existe");
}

// The encodings and drivers the program works with, and the ones it refuses
// at connect, naming what is not supported and what to use instead.
struct TCasoCodificacao {
  const char* nome;
  const char* codificacao;
  const char* driverOdbc;  // empty: the default
  const char* recusa;      // part of the refusal; empty: the connection works
};
class PgCodificacao : public ::testing::TestWithParam<TCasoCodificacao> {
 protected:
  TPastaTeste pasta;
};

TEST_P(PgCodificacao, SupportedOnesKeepAccentsAndTheOthersAreNamedAtConnect) {
  const TCasoCodificacao& c = GetParam();
  // The case name also makes the database name: SqlAscii becomes cod_sqlascii, which the expected
  // refusal quotes. Renaming a case means changing that text too.
  const QString base = QString("cod_") + QString(c.nome).toLower();
  // VARCHAR(3) counts characters, so the insert below fits only if the server decodes the accented
  // letters properly; taken as five separate characters they would be too long.
  PostgresCompartilhado().CriaBase(base, {"CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(3))"}, c.codificacao);
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, base);
  db.SetDriverODBC(c.driverOdbc);
  // Refused cases end here: the error must come from connecting, before any statement could store
  // damaged accents.
  if (*c.recusa) {
    try {
      db.SetConnected(true);
      FAIL() << "connected";
    } catch (const ENelErro& e) {
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.recusa))) << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(db.Connected());
    return;
  }
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("INSERT INTO T VALUES (1, 'Açã')");  // three characters, five bytes in UTF-8
  q.ExecSQL();
  // Needed before reading back, because LeDeFora does not see uncommitted rows.
  db.Commit();
  EXPECT_EQ(LeDeFora(db, "SELECT NOME FROM T"), "NOME;\nAçã;\n");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PgCodificacao,
    ::testing::Values(
        TCasoCodificacao{"Utf8", "UTF8", "", ""}, TCasoCodificacao{"Latin1", "LATIN1", "", ""},
        TCasoCodificacao{"Win1252", "WIN1252", "", ""},
        TCasoCodificacao{
            "SqlAscii", "SQL_ASCII", "",
            "A base PostgreSQL \"cod_sqlascii\" usa a codificação SQL_ASCII, que não é suportada: ela não "
            "diz como os acentos são gravados. Use uma base UTF8 (createdb -E UTF8), ou LATIN1 ou WIN1252."},
        TCasoCodificacao{"DriverAnsi", "UTF8", "PostgreSQL ANSI",
                         "O driver ODBC \"PostgreSQL ANSI\" é a versão ANSI do driver do PostgreSQL, que não é "
                         "suportada. Use o driver \"PostgreSQL Unicode\" (chave DriverODBC da seção [Banco] do "
                         "EDI.ini)."}),
    [](const auto& info) { return std::string(info.param.nome); });

// Follows one row through retained and final endings, counting it from outside: 0 after the
// insert, 1 after CommitRetaining, still 1 after a delete that is rolled back, and 0 after a
// delete that is committed. The table ends as it began.
TEST_F(PgConexao, CommitRetainingKeepsTheTransactionAndPublishesTheChange) {
  db.SetConnected(true);
  db.ExecutaComando("INSERT INTO T VALUES (2, 'dois')", nullptr, CSemLimite);
  EXPECT_EQ(Le("SELECT COUNT(*) AS N FROM T WHERE ID = 2"), "N;\n0;\n");  // not yet committed
  db.CommitRetaining();
  // The retaining calls must leave a transaction open for the next statement; only the plain
  // Commit further down ends it.
  EXPECT_TRUE(db.InTransaction());
  EXPECT_EQ(Le("SELECT COUNT(*) AS N FROM T WHERE ID = 2"), "N;\n1;\n");
  db.ExecutaComando("DELETE FROM T WHERE ID = 2", nullptr, CSemLimite);
  // Undoes the delete alone, since the insert was already published by CommitRetaining.
  db.RollbackRetaining();
  EXPECT_TRUE(db.InTransaction());
  EXPECT_EQ(Le("SELECT COUNT(*) AS N FROM T WHERE ID = 2"), "N;\n1;\n");
  db.ExecutaComando("DELETE FROM T WHERE ID = 2", nullptr, CSemLimite);
  db.Commit();
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Le("SELECT COUNT(*) AS N FROM T WHERE ID = 2"), "N;\n0;\n");
}

// No other test here uses ID 3, so a count of 0 means that disconnecting discarded the pending
// insert.
TEST_F(PgConexao, DisconnectRollsBackWhatWasNotCommitted) {
  db.SetConnected(true);
  db.ExecutaComando("INSERT INTO T VALUES (3, 'tres')", nullptr, CSemLimite);
  db.SetConnected(false);
  TNelDatabase outra;
  PostgresCompartilhado().Configura(outra, "conexao");
  EXPECT_EQ(LeDeFora(outra, "SELECT COUNT(*) AS N FROM T WHERE ID = 3"), "N;\n0;\n");
}

// The session ended from outside (pg_terminate_backend, as an administrator
// or a server restart does): the next statement, or the commit, raises the one
// lost-connection error naming the server; the dead link is dropped, and a
// later statement connects again.
struct TCasoPerda {
  const char* nome;
  bool commit;  // the link goes while a commit is on its way
};
class PgPerda : public ::testing::TestWithParam<TCasoPerda> {
 protected:
  static void SetUpTestSuite() {
    PostgresCompartilhado().CriaBase("perda", {"CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(20))"});
  }
  void SetUp() override { PostgresCompartilhado().Configura(db, "perda"); }

  TPastaTeste pasta;
  TNelDatabase db;
};

TEST_P(PgPerda, LostSessionIsOneErrorNamingTheServerAndTheNextStatementReconnects) {
  TNelQuery q;
  q.SetDatabase(&db);
  // The server's process number identifies db's session, the one to be ended below. The insert by
  // muda goes through the same db and so belongs to that session.
  q.SQL().Add("SELECT pg_backend_pid() AS PID");
  q.Open();
  const QString backend = q.FieldByName("PID").AsString();
  q.Close();
  TNelQuery muda;
  muda.SetDatabase(&db);
  muda.SQL().Add("INSERT INTO T VALUES (40, 'perdido')");
  // Leaves a change uncommitted, so that the loss hits an open transaction and the last count can
  // show that the row is gone.
  muda.ExecSQL();
  // Sent to the postgres database and not through db, which does not learn of the loss until it
  // next talks to the server.
  PostgresCompartilhado().Executa("postgres", {"SELECT pg_terminate_backend(" + backend + ")"});
  try {
    // The two cases differ in what meets the dead link first: the commit of the pending insert, or
    // a new query.
    if (GetParam().commit) {
      db.Commit();
    } else {
      q.SQL().Clear();
      q.SQL().Add("SELECT COUNT(*) AS N FROM T");
      q.Open();
    }
    FAIL() << "no error";
  } catch (const ENelConexaoPerdida& e) {
    const QString inicio =
        QString("A conexão com o banco de dados foi perdida: PostgreSQL em 127.0.0.1:%1, base perda: ")
            .arg(PostgresCompartilhado().Porta());
    EXPECT_TRUE(e.Mensagem().startsWith(inicio)) << e.Mensagem().toStdString();
    // The message must go on after the fixed beginning, so that the underlying cause is not lost.
    EXPECT_GT(e.Mensagem().size(), inicio.size());  // the cause
    // A link lost during a commit leaves the caller unable to tell whether the server applied it,
    // and the flag says so. For an ordinary statement no commit was under way, so it must be
    // false.
    EXPECT_EQ(e.CommitIncerto(), GetParam().commit);
  }
  EXPECT_FALSE(db.Connected());
  q.SQL().Clear();
  q.SQL().Add("SELECT COUNT(*) AS N FROM T WHERE ID = 40");
  // No explicit reconnect comes first: opening the query must set up a new session by itself.
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsString(), "0");  // the session's change went with it
}

INSTANTIATE_TEST_SUITE_P(Casos, PgPerda,
                         ::testing::Values(TCasoPerda{"NaInstrucao", false}, TCasoPerda{"NoCommit", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
