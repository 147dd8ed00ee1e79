// The edit with a drop-down search grid on the demo ERP's products, driven
// with real keys and clicks. The half-second checks are held by the test and
// run when it says so (the real timer is used once).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "../demo/DemoTeste.h"
#include "NelDatabase.h"
#include "NelEditGridPesquisa.h"
#include "NelFirebirdTeste.h"
#include "NelGridModel.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

// QString lives in the global namespace, so this overload must too: GoogleTest finds it by the
// argument's namespace. Inside the anonymous namespace below it would not be found that way.
inline void PrintTo(const QString& texto, std::ostream* saida) { *saida << '"' << texto.toStdString() << '"'; }

namespace {
// One demo base for the whole suite, built once and released in TearDownTestSuite, not at program
// exit. Rows a test changed would be seen by the next one.
std::unique_ptr<TDemoPronto> gDemo;

// A check held back instead of timed: its delay, the object it belongs to and what to run. The
// QPointer turns null by itself when that object is destroyed.
struct TVerificacao {
  std::chrono::milliseconds tempo;
  QPointer<QObject> contexto;
  std::function<void()> acao;
};

class EditGridPesquisa : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PreparaFirebirdEmbarcado();
    gDemo = std::make_unique<TDemoPronto>();
    // The doubled quote is SQL for a single one, so the stored text is "Caneca Copo D'Agua", which
    // the "d'agua" search needs.
    ExecutaNaBase(gDemo->Base(),
                  {"INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, PRECO) VALUES ('2001', 'Caneca Copo D''Agua', 19.9)"});
  }
  static void TearDownTestSuite() { gDemo.reset(); }

  void SetUp() override {
    // From here on a requested check is only collected; nothing runs until PassaMeioSegundo. The
    // function captures this fixture, so TearDown has to take it out before the fixture dies.
    DefineAgenda([this](std::chrono::milliseconds tempo, QObject* contexto, std::function<void()> acao) {
      Verificacoes.push_back({tempo, contexto, std::move(acao)});
    });
    db.SetDriverName("FB");
    db.SetDatabase(gDemo->Base());
    db.SetUser("SYSDBA");
    janela.setWindowTitle("Produtos");
    auto* layout = new QVBoxLayout(&janela);
    // The wide left margin leaves room for a label placed to the left of the edit.
    layout->setContentsMargins(120, 10, 10, 10);
    // Created without a parent; the layout of janela adopts it, and janela then deletes it.
    edit = new TNelEditGridPesquisa;
    edit->setObjectName("edtProduto");
    proximo = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(proximo);
    layout->addStretch(1);
    janela.resize(500, 400);
    edit->SetDatabase(&db);
    edit->SetSQLConsulta({"SELECT CODIGO, DESCRICAO, PRECO", "FROM PRODUTO_001"});
    edit->SetSQLCampoRetorno("CODIGO");
    edit->SetSQLCampoPesquisa("DESCRICAO");
    edit->FechaPesquisa = [this](TNelCustomEditGridPesquisa*) { ++fechamentos; };
    edit->OnExit = [this](TNelCustomEditGridPesquisa*) { ++saidas; };
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Keyboard focus works only in an active window. A fatal failure in SetUp also keeps the test
    // body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
  }
  void TearDown() override { DefineAgenda({}); }

  // Runs the checks the key releases left, as the timer would half a second later.
  void PassaMeioSegundo() {
    // The list is taken over before running, so a check that schedules another one adds to the
    // empty member, not to the vector being walked. The new one waits for the next call.
    auto pendentes = std::move(Verificacoes);
    Verificacoes.clear();
    for (auto& v : pendentes) {
      EXPECT_EQ(v.tempo, std::chrono::milliseconds(500));
      // A check whose object has been destroyed is dropped, because its action may use that
      // object.
      if (v.contexto) v.acao();
    }
  }
  // Reads the codes from the grid's model, in row order, so it tests what the user sees and not
  // only the statement.
  QStringList Codigos() {
    QStringList codigos;
    for (int r = 0; r < edit->GridConsulta()->Modelo()->rowCount(); ++r)
      codigos << edit->GridConsulta()->Modelo()->Texto(r, "CODIGO");
    return codigos;
  }
  QStringList Linhas() const {
    QStringList linhas;
    const TNelSQL& sql = edit->Query().SQL();
    for (int i = 0; i < sql.Count(); ++i) linhas << sql[i];
    return linhas;
  }

  std::vector<TVerificacao> Verificacoes;
  TPastaTeste pasta;
  // Declared before janela because members are destroyed in reverse order: the edit, a child of
  // janela, goes while the database it points to still exists.
  TNelDatabase db;
  QWidget janela;
  TNelEditGridPesquisa* edit = nullptr;
  QLineEdit* proximo = nullptr;
  int fechamentos = 0;
  int saidas = 0;
};
}  // namespace

TEST_F(EditGridPesquisa, EveryTypedWordMustOccurInAnyCase) {
  struct Caso {
    const char* digitado;
    QStringList codigos;
  } casos[] = {
      {"cou-CINTO", {"1010"}},      // "-" separates words
      {"couro  cinto", {"1010"}},   // two blanks: an empty third word matches everything
      {"camis", {"1001", "1008"}},  // start, middle or end of the description
      {"d'agua", {"2001"}},         // the quote is searched for literally
      {"jaqueta sarja", {}},        // both words must occur
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.digitado);
    edit->Clear();
    QTest::keyClicks(edit, caso.digitado);
    PassaMeioSegundo();
    EXPECT_TRUE(edit->GridAberto());
    EXPECT_EQ(Codigos(), caso.codigos);
  }
  // One search per case, although each case left a check for several keys.
  EXPECT_EQ(edit->Pesquisas(), 5);
  EXPECT_EQ(Linhas().mid(2, 5), (QStringList{"WHERE (", " (UPPER(DESCRICAO) LIKE UPPER('%jaqueta')) OR",
                                             " (UPPER(DESCRICAO) LIKE UPPER('jaqueta%')) OR",
                                             " (UPPER(DESCRICAO) LIKE UPPER('%jaqueta%'))", ")"}));
  EXPECT_EQ(Linhas().mid(7, 1), QStringList{"AND ("});
  EXPECT_EQ(Linhas().last(), "ORDER BY CODIGO");
}

TEST_F(EditGridPesquisa, AWhereOfTheStatementOrOfASubSelect) {
  struct Caso {
    const char* nome;
    QStringList sql;
    const char* juncao;
    QStringList codigos;
  } casos[] = {
      {"where of the statement",
       {"SELECT CODIGO, DESCRICAO FROM PRODUTO_001", "WHERE ATIVO = 'S'"},
       "AND (",
       {"1005", "1010"}},
      {"where of a sub-select in the column list",
       {"SELECT P.CODIGO, P.DESCRICAO,",
        "(SELECT COUNT(*) FROM PRODUTO_001 Q WHERE Q.PRECO > P.PRECO) AS MAIS_CAROS FROM PRODUTO_001 P"},
       "WHERE (",
       {"1005", "1010"}},
      {"both",
       {"SELECT CODIGO, DESCRICAO FROM PRODUTO_001",
        "WHERE CODIGO IN (SELECT CODIGO FROM PRODUTO_001 WHERE PRECO > 100)"},
       "AND (",
       {"1005"}},
  };
  // The word "couro" matches 1005 and 1010 in each case. In the last one the statement's own
  // condition, a price above 100, must still apply beside the search, and that leaves 1005.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    edit->Clear();
    edit->SetSQLConsulta(caso.sql);
    QTest::keyClicks(edit, "couro");
    PassaMeioSegundo();
    // The index equal to the statement's line count is the first line added to it, for example
    // index 2 after a two-line statement. With value() a missing line gives an empty text and a
    // failed check, not an index out of range.
    EXPECT_EQ(Linhas().value(caso.sql.size()), caso.juncao);
    EXPECT_EQ(Codigos(), caso.codigos);
  }
}

TEST_F(EditGridPesquisa, OnlyTheLastOfAQuickSeriesOfKeysSearches) {
  QTest::keyClicks(edit, "cinto");
  // One check for each of the five letters. All five run in the next step, yet only one may
  // search.
  EXPECT_EQ(Verificacoes.size(), 5u);
  PassaMeioSegundo();
  EXPECT_EQ(edit->Pesquisas(), 1);
  EXPECT_EQ(Codigos(), QStringList{"1010"});

  // A check that finds its edit gone does nothing.
  QTest::keyClick(edit, Qt::Key_Backspace);
  // One check from the Backspace is still pending. Deleting the edit also takes it out of the
  // layout and the children of janela, so it is not deleted twice.
  delete edit;
  PassaMeioSegundo();

  // The same with the real timer.
  DefineAgenda({});
  edit = new TNelEditGridPesquisa(&janela);
  edit->SetDatabase(&db);
  edit->SetSQLConsulta({"SELECT CODIGO, DESCRICAO FROM PRODUTO_001"});
  edit->SetSQLCampoRetorno("CODIGO");
  edit->SetSQLCampoPesquisa("DESCRICAO");
  // A child added to a window already on screen stays hidden until shown, and a hidden widget gets
  // no keyboard focus.
  edit->show();
  edit->setFocus();
  QTest::keyClicks(edit, "couro");
  QTRY_COMPARE(edit->Pesquisas(), 1);
  // The wait is longer than the half second, so a late check from one of the earlier keys would
  // show up as a second search.
  QTest::qWait(700);
  EXPECT_EQ(edit->Pesquisas(), 1);
  EXPECT_EQ(Codigos(), (QStringList{"1005", "1010"}));
}

TEST_F(EditGridPesquisa, DownIntoTheGridUpBackEnterChooses) {
  int entradas = 0;
  edit->BeforeEnterGrid = [&](TNelCustomEditGridPesquisa*) { ++entradas; };
  QTest::keyClicks(edit, "camis");
  // The checks of the typed letters are still held here, so the open grid can only come from the
  // Down key itself.
  QTest::keyClick(edit, Qt::Key_Down);
  ASSERT_TRUE(edit->GridAberto()) << "at once, without the pause";
  EXPECT_EQ(entradas, 1);
  EXPECT_TRUE(edit->GridConsulta()->hasFocus());
  // Compared in the coordinates of janela: the grid hangs directly below the edit, as wide as the
  // edit and 200 high, over the other widgets instead of inside the layout.
  EXPECT_EQ(edit->GridConsulta()->geometry().topLeft(), edit->mapTo(&janela, QPoint(0, edit->height())));
  EXPECT_EQ(edit->GridConsulta()->size(), QSize(edit->width(), 200));

  // Up from the first row: back in the edit with the text selected, the grid stays.
  QTest::keyClick(edit->GridConsulta(), Qt::Key_Up);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), "camis");
  EXPECT_TRUE(edit->GridAberto());

  QTest::keyClick(edit, Qt::Key_Down);
  // The rows are 1001 and 1008; Down moves from the first to the second, so Return takes 1008.
  QTest::keyClick(edit->GridConsulta(), Qt::Key_Down);
  QTest::keyClick(edit->GridConsulta(), Qt::Key_Return);
  EXPECT_EQ(edit->text(), "1008");
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_FALSE(edit->GridAberto());
  EXPECT_EQ(fechamentos, 1);
  // The chosen row stays readable after the grid has closed, and the field name is found in any
  // case.
  EXPECT_EQ(edit->FieldByName("descricao").AsString(), "Camisa Polo Piquê");
  // Going into the grid and back does not count as leaving the edit; OnExit waits until the focus
  // goes elsewhere.
  EXPECT_EQ(saidas, 0);

  // Enter in the edit moves on as Tab does.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(proximo->hasFocus());
  EXPECT_EQ(saidas, 1);
}

TEST_F(EditGridPesquisa, DoubleClickChoosesAndEscTakesTheCurrentRow) {
  QTest::keyClicks(edit, "couro");
  PassaMeioSegundo();
  TNelDBGrid* grade = edit->GridConsulta();
  // Second row, second column: the rows are 1005 and 1010, so this click means 1010. The point is
  // in viewport coordinates, and the viewport is also what receives an item view's mouse events.
  const QPoint segunda = grade->visualRect(grade->Modelo()->index(1, 1)).center();
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, segunda);
  QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, segunda);
  EXPECT_EQ(edit->text(), "1010");
  EXPECT_FALSE(edit->GridAberto());

  edit->Clear();
  QTest::keyClicks(edit, "couro");
  PassaMeioSegundo();
  // Esc is not a cancel here: it is sent to the edit with the grid open and takes the current row,
  // 1005, as no other was selected.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "1005");
  EXPECT_FALSE(edit->GridAberto());
}

TEST_F(EditGridPesquisa, LeavingWithoutChoosingTakesTheFirstRow) {
  QTest::keyClicks(edit, "couro");
  PassaMeioSegundo();
  ASSERT_TRUE(edit->GridAberto());
  // The click moves the focus away while the grid is open, which chooses the first row and closes
  // the grid before OnExit is counted once.
  QTest::mouseClick(proximo, Qt::LeftButton);
  EXPECT_TRUE(proximo->hasFocus());
  EXPECT_EQ(edit->text(), "1005");
  EXPECT_FALSE(edit->GridAberto());
  EXPECT_EQ(saidas, 1);
  EXPECT_EQ(edit->FieldByName("DESCRICAO").AsString(), "Jaqueta Couro Sintético");
  EXPECT_EQ(edit->FieldByName("CODIGO").AsInteger(), 1005);
  EXPECT_DOUBLE_EQ(edit->FieldByName("PRECO").AsFloat(), 249.9);
  EXPECT_FALSE(edit->IsEmpty());

  // A column the search did not return is an empty item, not a failure.
  EXPECT_EQ(edit->FieldByName("NCM_FISCAL").AsString(), "");
  // Text that is no number reads as 0, while text that is no date throws.
  EXPECT_EQ(edit->FieldByName("DESCRICAO").AsFloat(), 0);
  EXPECT_THROW(edit->FieldByName("DESCRICAO").AsDate(), ENelErro);
  // A value can be set for a column outside the search result; it is kept and reads back as
  // day/month/year.
  edit->FieldByName("DATA").SetAsDate(QDate(2026, 2, 3));
  EXPECT_EQ(edit->FieldByName("DATA").AsString(), "03/02/2026");
  EXPECT_EQ(edit->FieldByName("DATA").AsDate(), QDate(2026, 2, 3));

  edit->Clear();
  // Clear also drops the values of the chosen row and the one set by hand, and closes the query.
  EXPECT_TRUE(edit->IsEmpty());
  EXPECT_FALSE(edit->Query().Active());
}

TEST_F(EditGridPesquisa, TheLabelFollowsTheEdit) {
  TNelBoundLabel* rotulo = edit->EditLabel();
  // The caption comes before the size is taken below, because the label's width depends on it.
  rotulo->SetCaption("Produto");
  EXPECT_EQ(rotulo->buddy(), edit);
  // The label is a sibling of the edit, so both positions share the same coordinates. For the same
  // reason Qt does not hide or disable it along with the edit; the last checks cover that.
  EXPECT_EQ(rotulo->parentWidget(), edit->parentWidget());
  const QRect e = edit->geometry();
  const QSize t = rotulo->size();
  struct Caso {
    TNelPosicaoRotulo posicao;
    QPoint esperado;
  } casos[] = {
      {TNelPosicaoRotulo::Esquerda, {e.left() - t.width() - 3, e.top() + (e.height() - t.height()) / 2}},
      {TNelPosicaoRotulo::Acima, {e.left(), e.top() - t.height() - 3}},
      {TNelPosicaoRotulo::Abaixo, {e.left(), e.top() + e.height() + 3}},
      {TNelPosicaoRotulo::Direita, {e.left() + e.width() + 3, e.top() + (e.height() - t.height()) / 2}},
  };
  // The default gap is 3 pixels. The right side is written as left plus width because
  // QRect::right() is one pixel less. Beside the edit the label is centred: heights of 25 and 15
  // would put it 5 pixels down.
  for (const Caso& caso : casos) {
    edit->SetLabelPosition(caso.posicao);
    EXPECT_EQ(rotulo->pos(), caso.esperado);
  }
  // The loop ended with the label on the right, so the new gap shows in x at once, without setting
  // the position again.
  edit->SetLabelSpacing(8);
  EXPECT_EQ(rotulo->x(), e.left() + e.width() + 8);
  edit->setEnabled(false);
  EXPECT_FALSE(rotulo->isEnabled());
  edit->hide();
  EXPECT_FALSE(rotulo->isVisible());
  edit->show();
  EXPECT_TRUE(rotulo->isVisible());
}
