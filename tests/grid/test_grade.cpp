// The grid's behaviour driven with real mouse and key events.
#include <QScrollBar>

#include "FixtureGrade.h"

namespace {
using TGrade = TFixtureGrade;

TEST_F(TGrade, CheckBoxToggledByClickAndSpaceWithoutAnEditor) {
  Monta();
  // Toggling must not leave the grid's options or edit triggers changed; both are compared at the
  // end.
  const auto opcoes = grid->Options();
  const auto gatilhos = grid->editTriggers();
  // A value that is neither checked nor unchecked reads as unchecked: a click checks it.
  ClicaCelula(2, "SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "S", "S"}));
  ClicaCelula(2, "SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "S", "N"}));
  ClicaCelula(0, "SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"S", "S", "N"}));

  grid->setCurrentIndex(grid->Modelo()->index(1, Col("SEL")));
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(Coluna("SEL"), QStringList({"S", "N", "N"}));
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(Coluna("SEL"), QStringList({"S", "S", "N"}));
  EXPECT_FALSE(grid->Editando());
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->Options(), opcoes);
  EXPECT_EQ(grid->editTriggers(), gatilhos);
}

// Neither the mouse nor the keyboard may write here. The "X" staying as it is shows that the
// column is not normalised either.
TEST_F(TGrade, ReadOnlyCheckColumnDoesNotToggle) {
  Monta();
  sel->SetReadOnly(true);
  ClicaCelula(0, "SEL");
  grid->setCurrentIndex(grid->Modelo()->index(0, Col("SEL")));
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "S", "X"}));
}

TEST_F(TGrade, CheckAllChecksEveryRowAndComesBackToTheCurrentRecord) {
  Monta();
  int antes = 0, depois = 0;
  grid->SetBeforeCheckAllClick([&](TNelDBGrid* g) {
    EXPECT_EQ(g, grid);
    // The handler runs after the controls are disabled, so the grid does not follow the record set
    // through the loop.
    EXPECT_TRUE(rs->ControlsDisabled());
    ++antes;
  });
  grid->SetAfterCheckAllClick([&](TNelDBGrid* g) {
    EXPECT_EQ(g, grid);
    ++depois;
  });
  // Moving the current cell moves the record too. Rows count from 0 and RecNo from 1, so row 1 is
  // record 2.
  grid->setCurrentIndex(grid->Modelo()->index(1, Col("NOME")));
  ASSERT_EQ(rs->RecNo(), 2);

  // The first title click checks everything and sets FCheckTodos; the next one finds it set and
  // unchecks everything.
  ClicaTitulo("SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"S", "S", "S"}));
  EXPECT_TRUE(sel->FCheckTodos);
  EXPECT_EQ(rs->RecNo(), 2);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_FALSE(rs->ControlsDisabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  ClicaTitulo("SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "N", "N"}));
  EXPECT_FALSE(sel->FCheckTodos);
  EXPECT_EQ(rs->RecNo(), 2);
  EXPECT_EQ(antes, 2);
  EXPECT_EQ(depois, 2);
}

TEST_F(TGrade, CheckAllSkipsARecordAHandlerRejectsAndStopsAtOtherErrors) {
  Monta();
  // Abort() is the silent exception: the record with code 1 is skipped without a message and the
  // loop goes on, so the third row still turns from "X" to "S".
  rs->FieldByName("SEL").OnValidate = [](TNelField& f) {
    if (f.DataSet()->FieldByName("CODIGO").AsInteger() == 1) Abort();
  };
  ClicaTitulo("SEL");
  EXPECT_EQ(Coluna("SEL"), QStringList({"S", "S", "S"}));  // ANA was "S" already and stays so
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());

  // FCheckTodos is set by now, so this click unchecks. The first row becomes "N", the second
  // throws and ends the loop, and the third keeps its "S". The error must still leave the controls
  // enabled and the cursor restored.
  rs->FieldByName("SEL").OnValidate = [](TNelField& f) {
    if (f.DataSet()->FieldByName("CODIGO").AsInteger() == 1) throw ENelErro("Pedido bloqueado");
  };
  ClicaTitulo("SEL");
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto, "Pedido bloqueado");
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "S", "S"}));
  EXPECT_FALSE(rs->ControlsDisabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TGrade, DragReleaseNeitherSortsNorChecks) {
  Monta();
  grid->SetOrdenacao(true);
  QHeaderView* h = grid->horizontalHeader();
  QWidget* v = h->viewport();
  const int antes = h->visualIndex(Col("SEL"));
  QTest::mousePress(v, Qt::LeftButton, {}, Titulo("SEL"));
  // A short move first gets past the distance at which the header starts a drag; the next one
  // carries the section to its target.
  QTest::mouseMove(v, Titulo("SEL") + QPoint(20, 0));
  QTest::mouseMove(v, Titulo("OBS"));
  QTest::mouseRelease(v, Qt::LeftButton, {}, Titulo("OBS"));
  // Without a real drag, the check that nothing was ticked would prove nothing.
  ASSERT_NE(h->visualIndex(Col("SEL")), antes) << "the column was not dragged";
  EXPECT_EQ(Coluna("SEL"), QStringList({"N", "S", "X"}));

  QTest::mousePress(v, Qt::LeftButton, {}, Titulo("NOME"));
  QTest::mouseMove(v, Titulo("NOME") + QPoint(20, 0));
  QTest::mouseMove(v, Titulo("DATA"));
  QTest::mouseRelease(v, Qt::LeftButton, {}, Titulo("DATA"));
  // Sorting by a title sets IndexName, so an empty name means that no sort took place.
  EXPECT_TRUE(rs->IndexName().isEmpty());

  // A release whose press did not begin on the grid is no title click either.
  QTest::mouseRelease(v, Qt::LeftButton, {}, Titulo("NOME"));
  EXPECT_TRUE(rs->IndexName().isEmpty());
  // A plain click still sorts.
  ClicaTitulo("NOME");
  EXPECT_FALSE(rs->IndexName().isEmpty());
}

TEST_F(TGrade, VerticalScrollBarOnlyFromTwoRecords) {
  for (int n : {0, 1, 2}) {
    SCOPED_TRACE(n);
    // The record set is filled before the grid exists on the first pass and refilled under it on
    // the next two; Monta runs only once.
    PreencheRecordSet(*rs, kTresLinhas.mid(0, n));
    if (!grid) Monta(kTresLinhas.mid(0, n));
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalScrollBar()->isVisible(), n >= 2);
  }
  rs->Append();
  rs->FieldByName("CODIGO").SetAsInteger(9);
  rs->Post();
  // No events are processed after the Post, so the bar may not be shown yet; the policy being set
  // already counts.
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible() || grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
}

TEST_F(TGrade, HoverPaintsTheThirdRowButNotItsCurrentCell) {
  Monta();
  const QColor destaque(255, 240, 200);
  grid->SetDestacarLinha(true);
  grid->SetDestL_Cor(destaque);
  grid->setCurrentIndex(grid->Modelo()->index(2, Col("CODIGO")));

  int pinturas = 0;
  // Counts paint events and returns false, so the viewport still gets them.
  struct TContador : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*n;
      return false;
    }
  } contador;
  contador.n = &pinturas;
  QTest::mouseMove(grid->viewport(), Celula(2, "NOME"));
  // MouseOverRow counts from 1: model row 2 is 3.
  EXPECT_EQ(grid->MouseOverRow(), 3);
  // The repaint caused by entering the row is flushed before the counter is installed; otherwise
  // it would be counted against the move inside the row.
  QApplication::processEvents();
  grid->viewport()->installEventFilter(&contador);
  QTest::mouseMove(grid->viewport(), Celula(2, "VALOR"));
  QApplication::processEvents();
  EXPECT_EQ(pinturas, 0) << "moving inside the same row repainted";
  grid->viewport()->removeEventFilter(&contador);

  const QImage img = Retrato();
  EXPECT_EQ(CorCelula(img, 2, "NOME"), destaque);
  EXPECT_EQ(CorCelula(img, 2, "VALOR"), destaque);
  // The current cell keeps its own colour over the highlight.
  EXPECT_EQ(CorCelula(img, 2, "CODIGO"), kAzulCeu);
  EXPECT_NE(CorCelula(img, 1, "NOME"), destaque);
}

TEST_F(TGrade, ZebraStripesExceptOnATable) {
  Monta();
  grid->SetZebrado(true);
  grid->SetZeb_Cor1(Qt::white);
  grid->SetZeb_Cor2(QColor(240, 240, 240));
  grid->clearFocus();
  QImage img = Retrato();
  EXPECT_EQ(CorCelula(img, 0, "NOME"), QColor(Qt::white));
  EXPECT_EQ(CorCelula(img, 1, "NOME"), QColor(240, 240, 240));
  EXPECT_EQ(CorCelula(img, 2, "NOME"), QColor(Qt::white));

  // On a record set of type Table the stripes are dropped: row 1, which had the second colour
  // above, shows the palette's base.
  TNelRecordSet tabela(TNelTipoRecordSet::Table);
  PreencheRecordSet(tabela, kTresLinhas);
  grid->SetDataSet(&tabela);
  img = Retrato();
  EXPECT_EQ(CorCelula(img, 1, "NOME"), grid->palette().color(QPalette::Base));
  // tabela is destroyed before the grid, so the grid must let go of it here.
  grid->SetDataSet(nullptr);
}

TEST_F(TGrade, ColourScaleOverFourValues) {
  // The values are out of order on purpose: the colour follows the value, not the row, running
  // from pale yellow at 10 to red at 40.
  Monta({{1, "A", "N", {}, 30, ""}, {2, "B", "N", {}, 10, ""}, {3, "C", "N", {}, 40, ""}, {4, "D", "N", {}, 20, ""}});
  // EscalaCor acts on the column that iColumnIndex points to, so it is set before each change of
  // column.
  grid->iColumnIndex = Col("VALOR");
  grid->EscalaCor();
  grid->clearFocus();
  const QImage img = Retrato();
  EXPECT_EQ(CorCelula(img, 1, "VALOR"), QColor(255, 255, 128));  // 10
  EXPECT_EQ(CorCelula(img, 3, "VALOR"), QColor(255, 255, 0));    // 20
  EXPECT_EQ(CorCelula(img, 0, "VALOR"), QColor(255, 127, 0));    // 30
  EXPECT_EQ(CorCelula(img, 2, "VALOR"), QColor(255, 0, 0));      // 40
  // A second time switches it off; check-box columns are never scaled.
  grid->EscalaCor();
  EXPECT_FALSE(grid->GetColumn("VALOR")->FEscalaCor);
  grid->iColumnIndex = Col("SEL");
  grid->EscalaCor();
  EXPECT_FALSE(sel->FEscalaCor);
}
}  // namespace
