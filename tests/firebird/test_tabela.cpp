// The table component on an embedded database.
#include <gtest/gtest.h>

#include "NelFirebirdTeste.h"
#include "NelTable.h"
#include "NelTestSupport.h"

namespace {

// Shared by the whole suite: built before the first test and released after the last, so rows left
// by one test are still there when the next begins, until SetUp clears them.
std::unique_ptr<TBaseFirebirdTeste> gBase;

class Tabela : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gBase = std::make_unique<TBaseFirebirdTeste>(
        QStringList{"CREATE TABLE PRODUTO (EMPRESA INTEGER NOT NULL, CODIGO VARCHAR(10) NOT NULL, NOME CHAR(10), "
                    "PRIMARY KEY (EMPRESA, CODIGO))"});
  }
  static void TearDownTestSuite() { gBase.reset(); }
  // Puts the table back to three known rows before each test. B goes in before A, so a read in
  // plain insertion order would give B, A, C and fail the ordering test.
  void SetUp() override {
    gBase->Executa({"DELETE FROM PRODUTO", "INSERT INTO PRODUTO VALUES (1, 'B', 'Bola')",
                    "INSERT INTO PRODUTO VALUES (1, 'A', 'Aro')", "INSERT INTO PRODUTO VALUES (2, 'C', 'Cone')"});
    gBase->Configura(db);
    t.SetDatabase(&db);
    t.SetTableName("PRODUTO");
  }
  // Walks the open table from the first row to Eof and leaves the cursor at the end, so a caller
  // that then wants a row must position it again.
  QStringList Codigos() {
    QStringList c;
    for (t.First(); !t.Eof(); t.Next()) c << t.FieldByName("CODIGO").AsString();
    return c;
  }
  // Counts through a second connection, which sees only committed work; call CommitRetaining on db
  // first. The filter is pasted into the WHERE clause as raw SQL, so quotes inside a literal must
  // already be doubled.
  static int Conta(const QString& filtro) {
    TNelDatabase outra;
    gBase->Configura(outra);
    struct TLe : TNelDestinoVariantes {
      int n = 0;

      void Linha(QVariant* v) override { n = v[0].toInt(); }
    } le;
    outra.ExecutaComando("SELECT COUNT(*) FROM PRODUTO WHERE " + filtro, &le, CSemLimite);
    return le.n;
  }

  TPastaTeste pasta;
  // Declared before t, so the table is destroyed first, while the connection it points to still
  // exists.
  TNelDatabase db;
  TNelTable t;
};

TEST_F(Tabela, OrderedByIndexFieldNames) {
  t.SetIndexFieldNames("CODIGO ASC");
  t.Open();
  EXPECT_EQ(t.IndexFieldNames(), "CODIGO");
  EXPECT_EQ(Codigos(), QStringList({"A", "B", "C"}));
  t.Close();
  t.SetIndexFieldNames("CODIGO DESC");
  t.Open();
  EXPECT_EQ(t.IndexFieldNames(), "CODIGO DESC");
  EXPECT_EQ(Codigos(), QStringList({"C", "B", "A"}));
  t.FieldByName("NOME");
  t.First();
  // CHAR(10) is padded by the server: the 4 letters of Cone come back with 6 blanks.
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "Cone      ");  // string trimming off
}

TEST_F(Tabela, KeysMarkedFromIndexFieldNamesOnlyWithPersistentFieldsAndOnlyOnce) {
  // Definitions added before Open are what make the fields persistent. The third table below has
  // the same index fields but no definitions, and gets no key.
  t.FieldDefs().Add("EMPRESA", ftInteger);
  t.FieldDefs().Add("CODIGO", ftString, 10);
  t.SetIndexFieldNames("EMPRESA;CODIGO");
  t.Open();
  EXPECT_EQ(t.CamposChave(), QStringList({"EMPRESA", "CODIGO"}));
  EXPECT_EQ(t.CursorKind(), TNelCursorKind::ckDynamic);

  TNelTable marcada;
  marcada.SetDatabase(&db);
  marcada.SetTableName("PRODUTO");
  marcada.FieldDefs().Add("EMPRESA", ftInteger);
  marcada.FieldDefs().Add("CODIGO", ftString, 10);
  marcada.MarcaChave("CODIGO");
  marcada.SetIndexFieldNames("EMPRESA;CODIGO");
  marcada.Open();
  EXPECT_EQ(marcada.CamposChave(), QStringList({"CODIGO"}));  // already marked: left alone

  TNelTable sem;
  sem.SetDatabase(&db);
  sem.SetTableName("PRODUTO");
  sem.SetIndexFieldNames("EMPRESA;CODIGO");
  sem.Open();
  EXPECT_TRUE(sem.CamposChave().isEmpty());
}

TEST_F(Tabela, AppendPostAndDeleteGoThroughStatementsOnTheKey) {
  t.SetIndexFieldNames("EMPRESA;CODIGO");
  t.MarcaChave("EMPRESA");
  t.MarcaChave("CODIGO");
  t.Open();
  t.First();
  t.Append();
  t.FieldByName("EMPRESA").SetAsInteger(3);
  // The quote inside the value has to survive the generated INSERT; Conta looks for the same code
  // as 'D''X'.
  t.FieldByName("CODIGO").SetAsString("D'X");
  t.FieldByName("NOME").SetAsString("Dado");
  t.Post();
  EXPECT_EQ(t.RecNo(), t.RecordCount());  // after the last row
  db.CommitRetaining();
  EXPECT_EQ(Conta("CODIGO = 'D''X' AND NOME = 'Dado'"), 1);

  t.First();
  t.Edit();
  t.FieldByName("NOME").SetAsString("Arco");
  t.Post();
  // In key order the rows are (1,A), (1,B), (2,C), (3,D'X), so Next moves from the edited A to B,
  // the row deleted.
  t.Next();
  t.Delete();
  db.CommitRetaining();
  EXPECT_EQ(Conta("CODIGO = 'A' AND NOME = 'Arco'"), 1);
  EXPECT_EQ(Conta("CODIGO = 'B'"), 0);

  // (2,C) is still in the table, so Post must fail on the primary key.
  t.Append();
  t.FieldByName("EMPRESA").SetAsInteger(2);
  t.FieldByName("CODIGO").SetAsString("C");
  try {
    t.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains("PRIMARY or UNIQUE KEY")) << e.Mensagem().toStdString();
  }
}

// No connection is opened: SetDatabase alone settles the schema, and moving the same table from
// Ora to FB empties it again.
TEST(TabelaEsquema, OracleUserBecomesTheSchema) {
  TNelDatabase ora;
  ora.SetDriverName("Ora");
  ora.SetUser("ERP");
  TNelTable t;
  t.SetDatabase(&ora);
  EXPECT_EQ(t.SchemaName(), "ERP");
  TNelDatabase fb;
  fb.SetDriverName("FB");
  fb.SetUser("ERP");
  t.SetDatabase(&fb);
  EXPECT_EQ(t.SchemaName(), "");
  EXPECT_FALSE(t.StrsTrim());
}

// Covers each kind of value: null as a bare keyword, an inner quote doubled, numbers unquoted with
// a decimal point, and a date quoted in year-month-day order.
TEST(LiteralSQL, QuotesAndFormats) {
  EXPECT_EQ(LiteralSQL(QVariant()), "NULL");
  EXPECT_EQ(LiteralSQL(QString("O'Hara")), "'O''Hara'");
  EXPECT_EQ(LiteralSQL(42), "42");
  EXPECT_EQ(LiteralSQL(2.5), "2.5");
  EXPECT_EQ(LiteralSQL(QDate(2026, 1, 2)), "'2026-01-02'");
}

}  // namespace
