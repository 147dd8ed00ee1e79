// The in-cell date and memo editors.
#include <QToolButton>

#include "FixtureGrade.h"

namespace {
using TEditores = TFixtureGrade;

// F2 opens the editor of the current cell, so the index has to be set first; the editor then takes
// the focus.
void AbreCelula(TNelDBGrid* grid, const QModelIndex& i) {
  grid->setCurrentIndex(i);
  QTest::keyClick(grid, Qt::Key_F2);
}

// The cases share one cell and run in order, each starting from what the one before left. The
// refused 31/02/2021 therefore expects 5 January 2020, written by the first case, and the last
// case types into a cell that has just become null.
TEST_F(TEditores, DateEditorWritesValidBlankAndKeepsGarbage) {
  Monta();
  const QModelIndex data = grid->Modelo()->index(0, Col("DATA"));
  struct {
    const char* digitado;  // typed over the whole text; "" blanks it
    int tecla;             // the key that leaves the editor
    QVariant esperado;
  } casos[] = {
      {"05012020", Qt::Key_Return, QDate(2020, 1, 5)},
      {"31022021", Qt::Key_Tab, QDate(2020, 1, 5)},  // no date: left alone
      {"", Qt::Key_Tab, QVariant()},                 // blanked: null
      {"12032021", Qt::Key_Backtab, QDate(2021, 3, 12)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.digitado);
    AbreCelula(grid, data);
    ASSERT_TRUE(grid->oData->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), grid->oData);
    // With the whole text selected, the digits replace the old date; the slashes come from the
    // editor, so "05012020" reads as 05/01/2020.
    grid->oData->selectAll();
    // keyClicks with an empty string sends no key and would leave the old date standing, so
    // blanking needs a real Delete on the selection.
    if (*caso.digitado)
      QTest::keyClicks(grid->oData, caso.digitado);
    else
      QTest::keyClick(grid->oData, Qt::Key_Delete);
    QTest::keyClick(grid->oData, static_cast<Qt::Key>(caso.tecla));
    EXPECT_FALSE(grid->oData->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), data);
    EXPECT_EQ(grid->Modelo()->Valor(0, "DATA").toDate(), caso.esperado.toDate());
    // toDate() gives the same invalid date for a null and for a variant holding an invalid QDate;
    // isValid() tells them apart, so blanking must store a real null.
    EXPECT_EQ(grid->Modelo()->Valor(0, "DATA").isValid(), caso.esperado.isValid());
  }
}

TEST_F(TEditores, EscRestoresTheValueFromBeforeEditing) {
  Monta();
  for (int linha : {0, 2}) {  // a date, then a null
    SCOPED_TRACE(linha);
    const QVariant antes = grid->Modelo()->Valor(linha, "DATA");
    AbreCelula(grid, grid->Modelo()->index(linha, Col("DATA")));
    EXPECT_EQ(grid->oData->text(), linha == 0 ? "12/03/2021" : "  /  /    ");
    QTest::keyClicks(grid->oData, "0101");
    QTest::keyClick(grid->oData, Qt::Key_Escape);
    EXPECT_FALSE(grid->oData->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // Comparing whole variants also proves that the null row stays null and does not become an
    // empty date.
    EXPECT_EQ(grid->Modelo()->Valor(linha, "DATA"), antes);
  }
}

TEST_F(TEditores, TypingADigitOnADateCellGoesIntoTheDateEditorOnly) {
  Monta();
  grid->setCurrentIndex(grid->Modelo()->index(0, Col("DATA")));
  QTest::keyClicks(grid, "x");
  EXPECT_FALSE(grid->Editando());
  // The digit that opens the editor must reach it exactly once: "2" overwrites the first character
  // of 12/03/2021 and the cursor stops at position 1.
  QTest::keyClicks(grid, "2");
  ASSERT_TRUE(grid->Editando());
  EXPECT_EQ(grid->oData->text(), "22/03/2021");
  EXPECT_EQ(grid->oData->cursorPosition(), 1);
  QTest::keyClick(grid->oData, Qt::Key_Tab);
  EXPECT_EQ(grid->Modelo()->Valor(0, "DATA").toDate(), QDate(2021, 3, 22));
}

// The editor shows only the date part. Leaving it untouched must not write 12/03/2021 back over
// the value, which would turn 14:30 into midnight.
TEST_F(TEditores, PassingThroughADateTimeKeepsItsTime) {
  Monta();
  TNelRecordSet momentos;
  momentos.FieldDefs().Add("QUANDO", ftDateTime);
  momentos.CreateDataSet();
  momentos.Append();
  momentos.FieldByName("QUANDO").SetAsDateTime(QDateTime(QDate(2021, 3, 12), QTime(14, 30)));
  momentos.Post();
  grid->SetDataSet(&momentos);
  AbreCelula(grid, grid->Modelo()->index(0, 0));
  EXPECT_EQ(grid->oData->text(), "12/03/2021");
  QTest::keyClick(grid->oData, Qt::Key_Tab);
  EXPECT_EQ(momentos.FieldByName("QUANDO").AsDateTime(), QDateTime(QDate(2021, 3, 12), QTime(14, 30)));
  // The record set is local and dies before the fixture's grid, so it is detached first.
  grid->SetDataSet(nullptr);
}

TEST_F(TEditores, MemoEditorWritesItsTextAndGivesTheRowHeightBack) {
  Monta();
  grid->GetColumn("OBS")->SetMemoEditor(true);
  const int altura = grid->rowHeight(0);
  AbreCelula(grid, grid->Modelo()->index(0, Col("OBS")));
  ASSERT_TRUE(grid->oMemo->isVisible());
  EXPECT_EQ(grid->oMemo->toPlainText(), "entregar pela manhã");
  // The cursor starts at the beginning with nothing selected, which is why the text typed below
  // lands in front of the old one.
  EXPECT_EQ(grid->oMemo->textCursor().position(), 0);
  // The button enlarges the row to 90 for editing; leaving the editor has to bring back the height
  // saved in altura.
  QTest::mouseClick(grid->oMemo->Botao(), Qt::LeftButton);
  EXPECT_EQ(grid->rowHeight(0), 90);
  QTest::keyClicks(grid->oMemo, "Urgente: ");
  QTest::keyClick(grid->oMemo, Qt::Key_Tab);
  EXPECT_FALSE(grid->oMemo->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->Modelo()->Texto(0, "OBS"), "Urgente: entregar pela manhã");
  EXPECT_EQ(grid->rowHeight(0), altura);

  // A second edit given up with Esc must fall back to the text the first one stored, not to the
  // original.
  AbreCelula(grid, grid->Modelo()->index(0, Col("OBS")));
  QTest::keyClicks(grid->oMemo, "xyz");
  QTest::keyClick(grid->oMemo, Qt::Key_Escape);
  EXPECT_EQ(grid->Modelo()->Texto(0, "OBS"), "Urgente: entregar pela manhã");
}
}  // namespace
