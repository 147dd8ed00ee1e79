// Oracle shares the ODBC driver with PostgreSQL; what differs is checked here
// without a server: the connection text, the translation of the program's own
// statements, and the message when Oracle's ODBC driver is not installed.
#include <gtest/gtest.h>

#include "NelCatalogo.h"
#include "NelDatabase.h"
#include "NelOdbcTexto.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "NelTraducao.h"
#include "TPier8Consulta.h"

namespace {

// One row of the connection text table. nome becomes the end of the test name, so it must be
// unique and hold only letters, digits and underscores. parametros are Key=Value entries, and
// esperado is compared whole, so the order of the keywords and the last semicolon count too.
struct TCasoTexto {
  const char* nome;
  QString driver;
  QStringList parametros;
  QString esperado;
};
class TextoConexao : public ::testing::TestWithParam<TCasoTexto> {};

TEST_P(TextoConexao, IsBuiltFromTheParameters) {
  EXPECT_EQ(TextoConexaoOdbc(GetParam().driver, GetParam().parametros), GetParam().esperado);
}

// With a Server, Oracle's Dbq is built from host, port and base: srv, 1522 and ERP give
// srv:1522/ERP, and without Port srv/ERP. With no Server, Database goes in as written, be it an
// address or an alias. A missing User_name or Password leaves its keyword out, ODBCDriver replaces
// the default driver name, and AuthMode adds nothing to the text.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoConexao,
    ::testing::Values(
        TCasoTexto{
            "OracleEzConnectNaBase",
            "Ora",
            {"DriverID=Ora", "Database=srv.empresa:1521/ERP", "User_name=erp", "Password=s3nha", "AuthMode=NORMAL"},
            "Driver={Oracle 19 ODBC driver};Dbq=srv.empresa:1521/ERP;Uid=erp;Pwd=s3nha;"},
        TCasoTexto{"OracleAliasTns",
                   "Ora",
                   {"DriverID=Ora", "Database=ERP_PROD", "User_name=erp"},
                   "Driver={Oracle 19 ODBC driver};Dbq=ERP_PROD;Uid=erp;"},
        TCasoTexto{"OracleServidorEPorta",
                   "Ora",
                   {"DriverID=Ora", "Server=srv", "Database=ERP", "Port=1522", "ODBCDriver=Oracle in OraClient19Home1"},
                   "Driver={Oracle in OraClient19Home1};Dbq=srv:1522/ERP;"},
        TCasoTexto{"OracleServidorSemPorta",
                   "Ora",
                   {"DriverID=Ora", "Server=srv", "Database=ERP"},
                   "Driver={Oracle 19 ODBC driver};Dbq=srv/ERP;"},
        // A password cannot add a keyword: it goes braced, its "}" doubled.
        TCasoTexto{"SenhaComSeparadores",
                   "Ora",
                   {"DriverID=Ora", "Database=ERP", "Password=a;Dbq=outra}b"},
                   "Driver={Oracle 19 ODBC driver};Dbq=ERP;Pwd={a;Dbq=outra}}b};"},
        TCasoTexto{"Postgres",
                   "PG",
                   {"DriverID=PG", "Server=10.0.0.5", "Database=erp", "User_name=nel", "Password=x", "Port=5433"},
                   "Driver={PostgreSQL Unicode};Server=10.0.0.5;Port=5433;Database=erp;Uid=nel;Pwd=x;"
                   "BoolsAsChar=0;UnknownSizes=2;MaxVarcharSize=65535;"
                   "pqopt={options='-c standard_conforming_strings=on'};"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TerminadorOracle, FinalSemicolonGoesExceptAfterAPlSqlBlock) {
  EXPECT_EQ(SemTerminadorOracle("ALTER TABLE PEDIDO_001 ADD STATUS_EDI VARCHAR(1);\r\n"),
            "ALTER TABLE PEDIDO_001 ADD STATUS_EDI VARCHAR(1)");
  // In PL/SQL the semicolon after END is part of the block and Oracle rejects the block without
  // it, so this text must come back untouched, line break included.
  EXPECT_EQ(SemTerminadorOracle("BEGIN NULL; END;\r\n"), "BEGIN NULL; END;\r\n");
  EXPECT_EQ(SemTerminadorOracle("SELECT 1 FROM DUAL"), "SELECT 1 FROM DUAL");
}

TEST(DriverOracle, MissingOdbcDriverSaysWhichAndWhereToSetIt) {
  TPastaTeste pasta;
  TNelDatabase db;
  db.SetDriverName("Ora");
  db.SetHostName("srv");
  db.SetDatabase("ERP");
  db.SetUser("erp");
  db.SetPassword("segredo-oracle");
  try {
    // This fails on the missing driver, so srv need not exist. The test expects a machine on which
    // no ODBC driver is registered under that name.
    db.SetConnected(true);
    FAIL() << "connected";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(
        e.Mensagem().startsWith("O driver ODBC \"Oracle 19 ODBC driver\" não está instalado nesta estação "
                                "(chave DriverODBC da seção [Banco] do EDI.ini): "))
        << e.Mensagem().toStdString();
    EXPECT_FALSE(e.Mensagem().contains("segredo-oracle"));
  }
  EXPECT_FALSE(db.Connected());
}

// The program's own statements as Oracle receives them.
struct TCasoTraducao {
  const char* nome;
  QString sql, oracle;
};
class TraducaoOracle : public ::testing::TestWithParam<TCasoTraducao> {};

TEST_P(TraducaoOracle, ProgramStatementBecomesOracleSql) {
  // Takes the place of the catalogue: P.* can be spread only if the columns of PEDIDO_001 are
  // known, in this order. Other tables get an empty list.
  const auto colunas = [](const QString& tabela) {
    return tabela == "PEDIDO_001" ? QStringList{"NUMERO", "CLIENTE", "STATUS_EDI"} : QStringList{};
  };
  EXPECT_EQ(TraduzDialeto(GetParam().sql, "Ora", colunas), GetParam().oracle);
}

// Oracle treats '' as NULL and no comparison with NULL is true, so <> '' has to become IS NOT
// NULL, while the '' after SET is an assignment and stays. Dates in quotes change from month first
// to day first: '11/01/2026' becomes '01/11/2026'. The ALTER TABLE keeps its semicolon here, since
// removing it belongs to SemTerminadorOracle.
INSTANTIATE_TEST_SUITE_P(
    Casos, TraducaoOracle,
    ::testing::Values(
        TCasoTraducao{"StatusEdiDoPedido", "UPDATE PEDIDO_001 SET STATUS_EDI = '1' WHERE NUMERO = '100001'\r\n",
                      "UPDATE PEDIDO_001 SET STATUS_EDI = '1' WHERE NUMERO = '100001'\r\n"},
        TCasoTraducao{"StatusEdiVazioLimpo", "UPDATE PEDIDO_001 SET STATUS_EDI = '' WHERE STATUS_EDI <> ''\r\n",
                      "UPDATE PEDIDO_001 SET STATUS_EDI = '' WHERE STATUS_EDI  IS NOT NULL \r\n"},
        TCasoTraducao{"CampoStatusEdiNoCatalogo", SqlExisteCampo("Ora", "PEDIDO_001", "STATUS_EDI") + "\r\n",
                      "SELECT 1 FROM USER_TAB_COLUMNS WHERE TABLE_NAME = 'PEDIDO_001' AND COLUMN_NAME = "
                      "'STATUS_EDI'\r\n"},
        TCasoTraducao{"AdicionaStatusEdi", "ALTER TABLE PEDIDO_001 ADD STATUS_EDI VARCHAR(1);\r\n",
                      "ALTER TABLE PEDIDO_001 ADD STATUS_EDI VARCHAR(1);\r\n"},
        TCasoTraducao{"EmpresasDoCombo", "SELECT EMP_NOME, EMP_PAT \r\nFROM EMPRESA\r\nORDER BY EMP_PAT\r\n",
                      "SELECT EMP_NOME, EMP_PAT \r\nFROM EMPRESA\r\nORDER BY EMP_PAT\r\n"},
        TCasoTraducao{"PeriodoDeEmissao", "WHERE P.DT_EMISSAO BETWEEN '11/01/2026' AND '11/30/2026'\r\n",
                      "WHERE P.DT_EMISSAO BETWEEN '01/11/2026' AND '30/11/2026'\r\n"},
        TCasoTraducao{"DistinctExpandeOAlias", "SELECT DISTINCT P.* FROM PEDIDO_001 P WHERE P.NUMERO = '1'\r\n",
                      "SELECT DISTINCT P.NUMERO, P.CLIENTE, P.STATUS_EDI  FROM PEDIDO_001 P WHERE P.NUMERO = "
                      "'1'\r\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

// "Consultar" on Oracle: the whole statement of each radio choice, with its
// dates day first and nothing of the Firebird dialect left.
TEST(TraducaoOracle, ConsultarDoPier8ParaCadaEscolha) {
  for (int pedidos : {0, 1, 2}) {
    TFiltroPier8 filtro;
    filtro.Pedidos = pedidos;
    filtro.De = QDate(2026, 11, 1);
    filtro.Ate = QDate(2026, 11, 30);
    const QString sql = TPier8Consulta(filtro, [](const QString& t) { return t + "_001"; }).MontaSQL().join("\r\n");
    const QString oracle = TraduzDialeto(sql + "\r\n", "Ora");
    // Without this check the next one could pass on a statement that has no date at all. Day 30
    // cannot be a month, so the two orders cannot be confused.
    EXPECT_TRUE(sql.contains("'11/30/2026'")) << sql.toStdString();
    EXPECT_FALSE(oracle.contains("'11/30/2026'")) << oracle.toStdString();
    EXPECT_TRUE(oracle.contains("'30/11/2026'")) << oracle.toStdString();
    for (const char* firebird : {"UDF_", "FIRST[", "LIST[", "NEL_BLOB", "SUBSTRING(", "coalesce("})
      EXPECT_FALSE(oracle.contains(firebird, Qt::CaseInsensitive)) << firebird << "\n" << oracle.toStdString();
  }
}

// A site with an Oracle server runs the same checks on it (docs/dados-odbc.md).
class ServidorOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP leaves SetUp here and the test body does not run; TearDown still does, which is
    // why it asks for a connection first.
    if (!qEnvironmentVariableIsSet("NELEDI_ORACLE_BASE")) GTEST_SKIP() << "NELEDI_ORACLE_BASE não definida";
    db.SetDriverName("Ora");
    db.SetDatabase(qEnvironmentVariable("NELEDI_ORACLE_BASE"));
    db.SetUser(qEnvironmentVariable("NELEDI_ORACLE_USUARIO"));
    db.SetPassword(qEnvironmentVariable("NELEDI_ORACLE_SENHA"));
    db.SetDriverODBC(qEnvironmentVariable("NELEDI_ORACLE_DRIVER"));
    // Clears a table left by a run that ended before TearDown. The block swallows the error Oracle
    // gives when there is none.
    Executa("BEGIN EXECUTE IMMEDIATE 'DROP TABLE NEL_TESTE'; EXCEPTION WHEN OTHERS THEN NULL; END;");
    Executa(
        "CREATE TABLE NEL_TESTE (NUMERO VARCHAR2(10) PRIMARY KEY, VALOR NUMBER(15,2), QTDE NUMBER(9), "
        "DT_EMISSAO DATE, OBS VARCHAR2(40), XML CLOB)");
    // The DATE literal does not depend on the session's date format. The dash and the euro sign
    // are outside Latin-1, so a conversion through that set would lose them.
    Executa("INSERT INTO NEL_TESTE VALUES ('1', 10.5, 3, DATE '2026-11-03', 'Açúcar & Pão – 5€', 'nota')");
    Executa("INSERT INTO NEL_TESTE VALUES ('2', NULL, NULL, NULL, NULL, NULL)");
    // The second connection of the lock test sees only committed rows.
    db.Commit();
  }
  void TearDown() override {
    if (db.Connected()) Executa("DROP TABLE NEL_TESTE");
  }
  void Executa(const QString& sql) { db.ExecutaComando(sql, nullptr, CSemLimite); }
  TPastaTeste pasta;
  TNelDatabase db;
};

TEST_F(ServidorOracle, TypesTextAndNullsThroughTheOraRules) {
  TNelQuery q;
  q.SetDatabase(&db);
  // Both halves of the WHERE need the translation: row 1 is found only if the date is read as 3
  // November, row 2 only if OBS = '' becomes a test for NULL. The count of 2 therefore checks
  // both, and ORDER BY fixes which row comes first.
  q.SQL().Add(
      "SELECT NUMERO, VALOR, QTDE, DT_EMISSAO, OBS, NEL_BLOB(XML) AS XML FROM NEL_TESTE "
      "WHERE DT_EMISSAO = '11/03/2026' OR OBS = '' ORDER BY NUMERO");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("VALOR").DataType(), ftCurrency);
  EXPECT_EQ(q.FieldByName("DT_EMISSAO").DataType(), ftDate);
  EXPECT_EQ(q.FieldByName("OBS").AsString(), "Açúcar & Pão – 5€");
  EXPECT_EQ(q.FieldByName("XML").AsString(), "nota");
  q.Next();
  EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
}

TEST_F(ServidorOracle, NowaitOnAHeldRowIsALockConflict) {
  TNelDatabase outra;
  outra.SetDriverName("Ora");
  outra.SetDatabase(db.Database());
  outra.SetUser(db.User());
  outra.SetPassword(db.Password());
  outra.SetDriverODBC(db.DriverODBC());
  // Stays uncommitted, so outra holds the lock on row 1 while db asks for it.
  outra.ExecutaComando("UPDATE NEL_TESTE SET OBS = 'x' WHERE NUMERO = '1'", nullptr, CSemLimite);
  try {
    // NOWAIT makes Oracle refuse at once instead of waiting for outra, which could not let go
    // while this thread is blocked.
    Executa("SELECT OBS FROM NEL_TESTE WHERE NUMERO = '1' FOR UPDATE NOWAIT");
    FAIL();
  } catch (const ENelErroDriver& e) {
    EXPECT_EQ(e.Causa(), TNelCausaErro::ConflitoBloqueio) << e.Mensagem().toStdString();
  }
  // Frees the row before TearDown, as Oracle refuses to drop a table that another session has
  // locked.
  outra.Rollback();
}

}  // namespace
