// The user's column layout on the demo ERP: written on every hide, show and
// drag into the table ARQLOCAL names, read back through a second connection,
// and applied when the screen opens again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QVBoxLayout>

#include "../demo/DemoTeste.h"
#include "MenuTeste.h"
#include "NelDatabase.h"
#include "NelFirebirdTeste.h"
#include "NelGridModel.h"
#include "NelLeituraDeFora.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelTestSupport.h"
#include "NelUsuarioErp.h"

// The screen class the layout rows are kept under.
class TfrmTesteGrade : public QWidget {
  Q_OBJECT
};

namespace {
// One demo database serves the whole suite: SetUpTestSuite builds it and TearDownTestSuite drops
// it. Rows written by one test are therefore still there for the next, and Prepara has to clear
// them.
std::unique_ptr<TDemoPronto> gDemo;

// Each test gets its own connection, record set and window over the shared database. The record
// set lives in memory and only feeds the grid; the connection is there for the layout table alone.
class LayoutUsuario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PreparaFirebirdEmbarcado();
    gDemo = std::make_unique<TDemoPronto>();
    // The company copy is created once, with the suite. Prepara deletes from it before every test,
    // and that statement would fail without the table.
    ExecutaNaBase(gDemo->Base(),
                  {"CREATE TABLE OPCOES_USUARIO_001 (TELA VARCHAR(60) NOT NULL, USUARIO VARCHAR(30) NOT NULL, "
                   "COMPONENTE VARCHAR(60) NOT NULL, VALOR VARCHAR(1024))"});
  }
  static void TearDownTestSuite() { gDemo.reset(); }

  // The two rows come out as 1, ANA, 10.5 and 2, BRUNO, 21. A row must exist because Oculta
  // presses on a cell of row 0.
  void SetUp() override {
    Prepara();
    rs.FieldDefs().Add("CODIGO", ftInteger);
    rs.FieldDefs().Add("NOME", ftString, 30);
    rs.FieldDefs().Add("VALOR", ftFloat);
    rs.CreateDataSet();
    for (const auto& [codigo, nome] : {std::pair{1, "ANA"}, std::pair{2, "BRUNO"}}) {
      rs.Append();
      rs.FieldByName("CODIGO").SetAsInteger(codigo);
      rs.FieldByName("NOME").SetAsString(nome);
      rs.FieldByName("VALOR").SetAsFloat(codigo * 10.5);
      rs.Post();
    }
  }
  // No layout rows, ARQLOCAL as the demo has it, user ANA.
  void Prepara() {
    db.SetDriverName("FB");
    db.SetDatabase(gDemo->Base());
    db.SetUser("SYSDBA");
    db.SetConnected(true);
    // The first test also calls Prepara once per case, so these deletes run again on a connection
    // already in use.
    Executa("DELETE FROM OPCOES_USUARIO");
    Executa("DELETE FROM OPCOES_USUARIO_001");
    // Only the company copy's entry is removed. The OPCOES_USUARIO entry is not put back here, so
    // a test that deletes it has to restore it before ending.
    Executa("DELETE FROM ARQLOCAL WHERE ARQUIVO = 'OPCOES_USUARIO_001'");
    GravaUsuarioErp("ANA");
  }
  // The user name is kept outside the fixture and would otherwise carry over into the next test.
  void TearDown() override { GravaUsuarioErp(""); }

  // The screen opened (again): a new window and grid with the same names.
  TNelDBGrid* AbreTela() {
    // Assigning the new window destroys the former one with its grid, so a grid pointer from an
    // earlier AbreTela must not be used after this call.
    tela = std::make_unique<TfrmTesteGrade>();
    tela->resize(600, 200);
    auto* grid = new TNelDBGrid;
    // The stored row is keyed by the window's class name, the user and this object name. A
    // reopened grid finds its layout only if all three are the same.
    grid->setObjectName("NelDBGridClientes");
    (new QVBoxLayout(tela.get()))->addWidget(grid);
    grid->SetDataSet(&rs);
    grid->SetBaseDados(&db);
    // Applied last, since it needs the columns that come from the record set's fields and the
    // database that holds the rows.
    grid->AplicaOpcoesUsuario();
    tela->show();
    // EXPECT rather than ASSERT, because an ASSERT needs a function returning void and this one
    // returns the grid.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    return grid;
  }
  // Hides a column as the operator does, through the menu over its cell in row 0. A failed ASSERT
  // here leaves only this helper, and the test goes on.
  void Oculta(TNelDBGrid* grid, const char* campo) {
    const int c = grid->GetColumn(campo)->Index();
    const QPoint ponto = grid->visualRect(grid->Modelo()->index(0, c)).center();
    ASSERT_TRUE(Escolhe(PressionaDireito(grid, grid->viewport(), ponto), {"Ocultar coluna"}));
  }
  static QStringList Ordem(TNelDBGrid* grid) {
    QStringList nomes;
    for (int v = 0; v < grid->ColumnCount(); ++v) {
      // The loop counts positions on screen, while Column takes the logical number, so each
      // position is translated first. Without this a drag would not show in the result.
      const TNelColumn* c = grid->Column(grid->horizontalHeader()->logicalIndex(v));
      nomes << (c->Visible() ? c->FieldName() : "(" + c->FieldName() + ")");
    }
    return nomes;
  }
  void Executa(const QString& sql) {
    TNelQuery q;
    q.SetDatabase(&db);
    q.SQL().Add(sql);
    q.ExecSQL();
    // The commit lets the second connection used by Linhas see the change; the retaining form
    // keeps the transaction open for the statements that follow.
    db.CommitRetaining();
  }
  QString Linhas(const QString& tabela) {
    return LeDeFora(db, "SELECT TELA, USUARIO, COMPONENTE, VALOR FROM " + tabela + " ORDER BY USUARIO");
  }

  TPastaTeste pasta;
  TNelDatabase db;
  TNelClientDataSet rs;
  // Declared last so that it is destroyed first: the grid inside holds pointers to rs and db,
  // which must outlive it.
  std::unique_ptr<TfrmTesteGrade> tela;
};

// What Linhas returns for an empty table: the heading line and nothing else.
const QString kCabecalho = "TELA;USUARIO;COMPONENTE;VALOR;\n";
}  // namespace

TEST_F(LayoutUsuario, HidingStoresTheVisibleFieldsInTheResolvedTable) {
  struct Caso {
    const char* nome;
    const char* usuario;
    bool copiaDaEmpresa;  // ARQLOCAL also lists OPCOES_USUARIO_001
  } casos[] = {
      {"the table itself", "ANA", false},
      {"the company copy wins", "ANA", true},
      {"a quote in the user name", "D'AVILA", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Prepara();
    GravaUsuarioErp(caso.usuario);
    if (caso.copiaDaEmpresa) Executa("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('OPCOES_USUARIO_001')");
    const QString tabela = caso.copiaDaEmpresa ? "OPCOES_USUARIO_001" : "OPCOES_USUARIO";
    // Starting with a stored row shows that hiding replaces it, as a second row would break the
    // comparison below. The quote is doubled for SQL, so D'AVILA goes in as 'D''AVILA'.
    Executa("INSERT INTO " + tabela + " VALUES ('TfrmTesteGrade', '" + QString(caso.usuario).replace("'", "''") +
            "', 'NelDBGridClientes', 'CODIGO,NOME,VALOR,')");
    TNelDBGrid* grid = AbreTela();
    Oculta(grid, "CODIGO");
    EXPECT_EQ(Ordem(grid), (QStringList{"NOME", "VALOR", "(CODIGO)"}));
    // Each visible field is followed by a comma, the last one too, and hidden fields are left out:
    // without CODIGO the value is "NOME,VALOR,".
    EXPECT_EQ(Linhas(tabela), kCabecalho + "TfrmTesteGrade;" + caso.usuario + ";NelDBGridClientes;NOME,VALOR,;\n");
    if (caso.copiaDaEmpresa) EXPECT_EQ(Linhas("OPCOES_USUARIO"), kCabecalho);
    tela.reset();
  }
}

TEST_F(LayoutUsuario, NothingIsStoredWithoutUserTableEntryOrConnection) {
  struct Caso {
    const char* nome;
    // Runs after the screen has opened, so the change meets the storing step and not the opening.
    std::function<void(TNelDBGrid*)> prepara;
  } casos[] = {
      {"no user name", [](TNelDBGrid*) { GravaUsuarioErp(""); }},
      {"no ARQLOCAL entry", [this](TNelDBGrid*) { Executa("DELETE FROM ARQLOCAL WHERE ARQUIVO = 'OPCOES_USUARIO'"); }},
      {"no connection", [](TNelDBGrid* grid) { grid->SetBaseDados(nullptr); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TNelDBGrid* grid = AbreTela();
    caso.prepara(grid);
    Oculta(grid, "NOME");
    EXPECT_EQ(Ordem(grid), (QStringList{"CODIGO", "VALOR", "(NOME)"})) << "still hidden on screen";
    EXPECT_EQ(Linhas("OPCOES_USUARIO"), kCabecalho);
    // Not storing is silent: the operator gets no message about it.
    EXPECT_TRUE(pasta.Dialogos().Registro.isEmpty());
  }
  // The database outlives this test and Prepara does not restore the entry, so later tests would
  // store nothing without this line.
  Executa("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('OPCOES_USUARIO')");
}

TEST_F(LayoutUsuario, TheStoredLayoutIsAppliedWhenTheScreenOpensAgain) {
  TNelDBGrid* grid = AbreTela();
  Oculta(grid, "CODIGO");
  // A drag stores the new order too.
  QHeaderView* titulos = grid->horizontalHeader();
  const auto centro = [&](const char* campo) {
    const int c = grid->GetColumn(campo)->Index();
    return QPoint(titulos->sectionViewportPosition(c) + titulos->sectionSize(c) / 2, titulos->height() / 2);
  };
  const QPoint de = centro("VALOR");
  // Aims 3 pixels inside NOME's left edge: with a title 100 wide, the centre at 50 less 47 gives
  // 3. Dropping there puts VALOR before NOME.
  const QPoint para = centro("NOME") - QPoint(titulos->sectionSize(grid->GetColumn("NOME")->Index()) / 2 - 3, 0);
  QTest::mousePress(titulos->viewport(), Qt::LeftButton, {}, de);
  // The move goes in ten small steps, as a hand would drag; the last one lands exactly on the
  // target.
  for (int passo = 1; passo <= 10; ++passo) QTest::mouseMove(titulos->viewport(), de + (para - de) * passo / 10);
  QTest::mouseRelease(titulos->viewport(), Qt::LeftButton, {}, para);
  ASSERT_EQ(Ordem(grid), (QStringList{"VALOR", "NOME", "(CODIGO)"}));
  EXPECT_EQ(Linhas("OPCOES_USUARIO"), kCabecalho + "TfrmTesteGrade;ANA;NelDBGridClientes;VALOR,NOME,;\n");

  EXPECT_EQ(Ordem(AbreTela()), (QStringList{"VALOR", "NOME", "(CODIGO)"}));
  GravaUsuarioErp("JOÃO");
  EXPECT_EQ(Ordem(AbreTela()), (QStringList{"CODIGO", "NOME", "VALOR"})) << "another user's own layout";

  // Fields the grid no longer has are passed over; a row naming none of them changes nothing.
  GravaUsuarioErp("ANA");
  // The lower-case name still finds CODIGO, SUMIU is skipped, and VALOR, which the row does not
  // name, ends up hidden after the others.
  Executa("UPDATE OPCOES_USUARIO SET VALOR = 'NOME,SUMIU,codigo,' WHERE USUARIO = 'ANA'");
  EXPECT_EQ(Ordem(AbreTela()), (QStringList{"NOME", "CODIGO", "(VALOR)"}));
  Executa("UPDATE OPCOES_USUARIO SET VALOR = 'SUMIU,' WHERE USUARIO = 'ANA'");
  EXPECT_EQ(Ordem(AbreTela()), (QStringList{"CODIGO", "NOME", "VALOR"}));
}

TEST_F(LayoutUsuario, MenuOfAQuery) {
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("SELECT CODIGO, DESCRICAO FROM PRODUTO_001 ORDER BY CODIGO");
  q.Open();
  TfrmTesteGrade janela;
  auto* grid = new TNelDBGrid;
  (new QVBoxLayout(&janela))->addWidget(grid);
  grid->SetDataSet(&q);
  grid->SetOrdenacao(true);
  grid->SetFiltrar(true);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QMenu* menu = PressionaDireito(grid, grid->viewport(), grid->visualRect(grid->Modelo()->index(0, 1)).center());
  // Sorting is switched on, yet a query's menu has no "Limpar ordenação"; "Escala de cor" and
  // "Importar" are absent as well, unlike on a client record set.
  EXPECT_EQ(Entradas(menu),
            (QStringList{"Filtrar", "Ocultar coluna", "Exibir coluna", "-", "Imprimir", "Exportar para"}));
  menu->close();
  grid->SetDataSet(nullptr);
}

#include "test_layout_usuario.moc"
