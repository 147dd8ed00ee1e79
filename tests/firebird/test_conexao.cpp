// The connection and transaction components on an embedded database.
#include <gtest/gtest.h>

#include "NelDatabase.h"
#include "NelFirebirdTeste.h"
#include "NelTestSupport.h"
#include "fb/NelFbCliente.h"

namespace {

// Exercises the connection and transaction components against one embedded Firebird database,
// created once for the suite and held in gBase. Before each fixture test the table is emptied and
// a new connection is configured; the test then opens it, runs statements and asks a second
// connection what has been committed. That outside count is how pending, committed and rolled back
// work are told apart. The tests outside the fixture need no database: they check the parameter
// list built for other drivers, the splitting of a database name and the translation of server
// error codes.
std::unique_ptr<TBaseFirebirdTeste> gBase;

class Conexao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gBase = std::make_unique<TBaseFirebirdTeste>(
        QStringList{"CREATE TABLE CLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"});
  }
  static void TearDownTestSuite() { gBase.reset(); }
  // Rows outlive a test because the suite shares one database, so they are deleted first; several
  // tests insert CODIGO 1 and would otherwise break the primary key. Opening db is left to the
  // test, which can still change its settings.
  void SetUp() override {
    gBase->Executa({"DELETE FROM CLIENTE"});
    gBase->Configura(db);
  }
  // Counts rows as a separate connection sees them.
  static int ContaDeFora(const QString& filtro = "1=1") {
    // A connection of its own runs in its own transaction, so it sees only what db has committed.
    // Counting through db would include its pending rows and prove nothing.
    TNelDatabase outra;
    gBase->Configura(outra);
    outra.SetConnected(true);
    struct TConta : TNelDestinoVariantes {
      int n = 0;

      // COUNT(*) returns exactly one row, so plain assignment is enough.
      void Linha(QVariant* v) override { n = v[0].toInt(); }
    } conta;
    outra.ExecutaComando("SELECT COUNT(*) FROM CLIENTE WHERE " + filtro, &conta, CSemLimite);
    return conta.n;
  }

  // Declared before db, so the folder is destroyed after the connection.
  TPastaTeste pasta;
  TNelDatabase db;
};

TEST_F(Conexao, EmbeddedConnectBuildsTheFirebirdParameterList) {
  // Neither entry may survive the connect: the expected list below has no Server or Protocol,
  // which shows that the list is rebuilt and not extended.
  db.Params() << "Server=esquecido"
              << "Protocol=TCPIP";  // design-time leftovers
  db.SetUser("  SYSDBA ");
  db.SetConnected(true);
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(db.Params(),
            QStringList({"DriverID=FB", "Database=" + gBase->Caminho(), "User_name=SYSDBA", "PageSize=4096"}));
  EXPECT_TRUE(db.FormatOptions().OwnMapRules);
  EXPECT_EQ(db.FormatOptions().MapRules.size(), 3);
}

// One connection setup and the whole list it must produce. The comparison is exact, so order
// counts and an extra entry fails the case.
struct TCasoParametros {
  const char* nome;
  QString driver, host, banco, usuario, senha;
  int porta;
  QStringList esperado;
};

class ParametrosSemDriver : public ::testing::TestWithParam<TCasoParametros> {};

// "Ora" and "PG": the list is built, then the connect fails here (no Oracle
// ODBC driver, no PostgreSQL at the default place) without the password.
TEST_P(ParametrosSemDriver, ListIsBuiltInOrderAndTheFailedConnectHidesThePassword) {
  const TCasoParametros& c = GetParam();
  TNelDatabase db;
  db.SetDriverName(c.driver);
  db.SetHostName(c.host);
  db.SetDatabase(c.banco);
  db.SetUser(c.usuario);
  db.SetPassword(c.senha);
  db.SetPort(c.porta);
  // FAIL() returns from the test, so the checks after the catch run only when the connect threw.
  try {
    db.SetConnected(true);
    FAIL() << "connected without a driver";
  } catch (const ENelErro& e) {
    EXPECT_FALSE(e.Mensagem().contains("segredo"));
  }
  // The list outlives the failed connect, which is what lets it be compared here.
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(db.Params(), c.esperado);
}

// Surrounding blanks are trimmed, so " srv " gives Server=srv. A blank host, user or password and
// a port of 0 leave their entries out, while Database is listed even when empty. AuthMode=NORMAL
// belongs to the Ora cases and is absent from the PG one.
INSTANTIATE_TEST_SUITE_P(
    Casos, ParametrosSemDriver,
    ::testing::Values(
        TCasoParametros{"OracleCompleto",
                        "Ora",
                        " srv ",
                        " ORCL ",
                        " erp ",
                        " segredo ",
                        1521,
                        {"DriverID=Ora", "Server=srv", "Database=ORCL", "User_name=erp", "Password=segredo",
                         "Port=1521", "AuthMode=NORMAL"}},
        TCasoParametros{"UsuarioESenhaEmBranco", "PG", "", "base", "   ", "   ", 0, {"DriverID=PG", "Database=base"}},
        TCasoParametros{"SemNadaOracle", "Ora", "", "", "", "", 0, {"DriverID=Ora", "Database=", "AuthMode=NORMAL"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The connection knows only the drivers registered with it: an id nobody
// registered (the names are exact) fails with its message and opens nothing.
TEST(Drivers, AnIdNoDriverRegisteredFailsWithItsMessage) {
  // "fb" differs from the registered "FB" only in letter case, and the empty id has a message of
  // its own.
  const struct {
    const char* id;
    QString mensagem;
  } casos[] = {
      {"", "Nenhum driver de banco de dados definido."},
      {"XX", "Driver de banco de dados desconhecido: \"XX\"."},
      {"fb", "Driver de banco de dados desconhecido: \"fb\"."},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.id);
    try {
      CriaConexaoDriver(caso.id);
      ADD_FAILURE() << "a driver was made";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Mensagem(), caso.mensagem);
    }
  }
  TNelDatabase db;
  db.SetDriverName("XX");
  db.SetDatabase("base.fdb");
  try {
    db.SetConnected(true);
    ADD_FAILURE() << "connected through an unregistered driver";
  } catch (const EDatabaseError& e) {
    // The direct call above must give the message exactly; through the component it only has to be
    // contained.
    EXPECT_TRUE(e.Mensagem().contains("Driver de banco de dados desconhecido: \"XX\".")) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(db.Connected());
}

struct TCasoLocal {
  const char* nome;
  QString driver, texto, host, banco;
};
class DatabaseName : public ::testing::TestWithParam<TCasoLocal> {};

TEST_P(DatabaseName, SplitsHostAndPath) {
  const TCasoLocal& c = GetParam();
  TNelDatabase db;
  db.SetDriverName(c.driver);
  // Old values are set first so that a case shows what the call overwrites: a blank text leaves
  // both alone, while a path without a host clears the host.
  db.SetHostName("antigo");
  db.SetDatabase("antiga.fdb");
  db.SetDatabaseName(c.texto);
  // The property returns the text as given, blanks included, whatever the split made of it.
  EXPECT_EQ(db.DatabaseName(), c.texto);
  EXPECT_EQ(db.HostName(), c.host);
  EXPECT_EQ(db.Database(), c.banco);
}

// For FB the first colon that ends a host splits the text: "srv:D:\dados\base.fdb" gives "srv" and
// "D:\dados\base.fdb", the drive's colon staying in the path. SQLite has no host, so the same text
// is all path. In "srv : /x.fdb " the path is trimmed but the host keeps its trailing blank.
INSTANTIATE_TEST_SUITE_P(
    Casos, DatabaseName,
    ::testing::Values(TCasoLocal{"Firebird", "FB", "srv:D:\\dados\\base.fdb", "srv", "D:\\dados\\base.fdb"},
                      TCasoLocal{"SQLite", "SQLite", "srv:D:\\dados\\base.fdb", "", "srv:D:\\dados\\base.fdb"},
                      TCasoLocal{"SoEspacos", "FB", "   ", "antigo", "antiga.fdb"},
                      TCasoLocal{"SemHost", "FB", "/dados/base.fdb", "", "/dados/base.fdb"},
                      TCasoLocal{"CaminhoAparado", "FB", "srv : /x.fdb ", "srv ", "/x.fdb"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Only SetGravaLog creates and drops the log data. A disconnect clears the switch but keeps the
// object, so a non-null DadosGravaLog() does not mean that logging is on.
TEST_F(Conexao, GravaLogFollowsTheSwitchAndDisconnectTurnsItOff) {
  db.SetGravaLogFlag(true);
  EXPECT_EQ(db.DadosGravaLog(), nullptr);  // the property only stores the flag
  db.SetGravaLog(true);
  ASSERT_NE(db.DadosGravaLog(), nullptr);
  EXPECT_EQ(db.DadosGravaLog()->NmMaquina, RetornaNomeComputador());
  EXPECT_LE(RetornaNomeComputador().size(), 15);
  EXPECT_FALSE(db.DadosGravaLog()->NrIP.isEmpty());
  db.SetConnected(true);
  db.SetConnected(false);
  EXPECT_FALSE(db.GravaLog());
  EXPECT_NE(db.DadosGravaLog(), nullptr);  // kept until switched off
  db.SetGravaLog(false);
  EXPECT_EQ(db.DadosGravaLog(), nullptr);
}

TEST_F(Conexao, WrongPathFailsWithTheServersMessageAndStaysClosed) {
  // Replaces the path that SetUp configured with one in a folder that was not created.
  db.SetDatabase(pasta.Caminho("nao/existe.fdb"));
  try {
    db.SetConnected(true);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains("nao/existe.fdb")) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(db.Connected());
}

// The same child goes through three parents: none, one whose path cannot be opened, and a good
// one. A failed attempt must leave the child closed and still usable for the next.
TEST_F(Conexao, GetDatabaseCopiesTheParentOrSaysWhy) {
  TNelDatabase filha;
  try {
    filha.GetDatabase(nullptr);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Mensagem(), "Conexão pai não existe.");
  }
  db.SetDatabaseName("/caminho/errado.fdb");
  try {
    filha.GetDatabase(&db);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro ao abrir a base \r")) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(filha.Connected());
  // Puts back the settings that the wrong path replaced; the test never opens db itself.
  gBase->Configura(db);
  filha.GetDatabase(&db);
  EXPECT_TRUE(filha.Connected());
  EXPECT_EQ(filha.Database(), gBase->Caminho());
  EXPECT_EQ(filha.DriverName(), "FB");
}

TEST_F(Conexao, CommitRetainingKeepsTheTransactionUsable) {
  TNelTransaction tr;
  // The link is made in both directions: the transaction knows its connection and the connection
  // uses this transaction. That is why db.CommitRetaining() and tr.CommitRetaining() below act on
  // the same work.
  tr.SetConnection(&db);
  db.SetTransaction(&tr);
  db.SetConnected(true);
  // Connecting alone starts no transaction.
  EXPECT_FALSE(db.InTransaction());
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (1, 'A')", nullptr, CSemLimite);
  EXPECT_TRUE(tr.Active());  // started by the statement, not finished by it
  EXPECT_EQ(ContaDeFora(), 0);
  db.CommitRetaining();
  EXPECT_TRUE(db.InTransaction());
  EXPECT_EQ(ContaDeFora(), 1);
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (2, 'B')", nullptr, CSemLimite);
  tr.CommitRetaining();
  EXPECT_TRUE(tr.Active());
  EXPECT_EQ(ContaDeFora(), 2);
}

// COMMIT and ROLLBACK sent as plain text must end the transaction just as the methods do, in
// either letter case. Rows 1 and 3 are committed and row 2 is rolled back, so the count ends at 2.
TEST_F(Conexao, CommitAndRollbackStatementsEndTheConnectionsOwnTransaction) {
  db.SetConnected(true);
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (1, 'A')", nullptr, CSemLimite);
  db.ExecutaComando("COMMIT", nullptr, CSemLimite);
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(ContaDeFora(), 1);
  // The connection goes on with a transaction of its own, not a dead handle.
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (2, 'B')", nullptr, CSemLimite);
  db.ExecutaComando("rollback", nullptr, CSemLimite);
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (3, 'C')", nullptr, CSemLimite);
  db.ExecutaComando("COMMIT", nullptr, CSemLimite);
  EXPECT_EQ(ContaDeFora(), 2);
  EXPECT_EQ(ContaDeFora("CODIGO = 2"), 0);
}

TEST_F(Conexao, DisconnectRollsBackWhatWasNotCommitted) {
  db.SetConnected(true);
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (1, 'A')", nullptr, CSemLimite);
  db.SetConnected(false);
  EXPECT_EQ(ContaDeFora(), 0);
}

TEST_F(Conexao, AccentsRoundTripThroughAWin1252Database) {
  // The dash and the euro sign exist in Windows-1252 but not in Latin-1, so a Latin-1 conversion
  // would lose them.
  const QString nome = QString::fromUtf8("AÇÃO São João – €5 «ñ»");
  db.SetConnected(true);
  db.ExecutaComando("INSERT INTO CLIENTE VALUES (1, '" + nome + "')", nullptr, CSemLimite);
  db.CommitRetaining();
  struct TLe : TNelDestinoVariantes {
    QVariant nome, bytes;

    void Linha(QVariant* v) override {
      nome = v[0];
      bytes = v[1];
    }
  } le;
  // OCTET_LENGTH counts stored bytes. The text has 22 characters, which take 22 bytes in WIN1252
  // but would take 33 in UTF-8.
  db.ExecutaComando("SELECT NOME, OCTET_LENGTH(NOME) FROM CLIENTE", &le, CSemLimite);
  EXPECT_EQ(le.nome.toString(), nome);
  EXPECT_EQ(le.bytes.toInt(), nome.size());  // one byte per character: stored as WIN1252
}

TEST(ErrosDoServidor, ConflictsReadAsDeadlocksAndCancelsAsCancels) {
  struct TCaso {
    long codigo;
    TNelCausaErro causa;
    const char* trecho;
  };
  // The cause comes from the code, not the text: a lock conflict also reads "deadlock" in its
  // message but has its own cause. A code outside the three handled here becomes Outra.
  for (const TCaso& c : {TCaso{isc_lock_conflict, TNelCausaErro::ConflitoBloqueio, "deadlock: lock conflict"},
                         TCaso{isc_deadlock, TNelCausaErro::Deadlock, "deadlock"},
                         TCaso{isc_cancelled, TNelCausaErro::Cancelado, "cancelled"},
                         TCaso{isc_bad_db_format, TNelCausaErro::Outra, "not a valid database"}}) {
    NelFb::TStatus st;
    // A minimal status vector: the tag for an error code, the code itself and the end mark.
    const intptr_t vetor[] = {isc_arg_gds, c.codigo, isc_arg_end};
    st.P()->setErrors(vetor);
    const ENelErroDriver e = NelFb::ErroDoStatus(st.P());
    EXPECT_EQ(e.Causa(), c.causa) << c.codigo;
    EXPECT_EQ(e.Codigo(), c.codigo);
    EXPECT_TRUE(e.Mensagem().contains(c.trecho)) << e.Mensagem().toStdString();
  }
}

}  // namespace
