/*
 * Drives the date edit with real key and mouse events and checks the text, the caret, the date it
 * yields, its check on exit and its calendar. Typing cases come from a table and run on a lone
 * edit; focus and calendar cases use a window with a second edit, because leaving a field needs
 * somewhere to go. Where today matters, the clock is fixed with DefineRelogio before the edit is
 * used, so results do not depend on the day of the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "AuxTeste.h"
#include "NelDateEdit.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

namespace {
// The time is not midnight, so a test can tell the current moment from a date read out of the
// text, which comes back at 00:00.
const QDateTime kHoje(QDate(2026, 12, 15), QTime(10, 30));

// One case: the starting text and caret, the keys played one after another, and the outcome. Caret
// positions count from 0, before the first character, to 10, after the last of dd/mm/yyyy; the
// separators sit at 2 and 5.
struct TDigitacao {
  const char* nome;
  const char* texto;
  int caret;
  const char* teclas;  // typed characters; "<" is Backspace, ">" is Delete
  const char* esperado;
  int caretFinal;  // -1: not checked
};

// The text keeps its shape while digits are replaced in place. With 12/03/2021 and the caret at 2,
// typing 5 skips the separator, replaces the 0 at position 3 and leaves the caret at 4, giving
// 12/53/2021: a digit is not checked against the range of months as it is typed. Backspace and
// Delete leave a blank instead of closing the gap.
const TDigitacao kDigitacoes[] = {
    {"OverwritesTheDigitAtTheCaret", "12/03/2021", 4, "9", "12/09/2021", 5},
    {"SeparatorThenDigitAfterIt", "12/03/2021", 2, "5", "12/53/2021", 4},
    {"BackspaceBlanksTheCharacterBefore", "12/03/2021", 4, "<", "12/ 3/2021", 3},
    {"BackspaceSkipsASeparator", "12/03/2021", 3, "<", "12/03/2021", 2},
    {"BackspaceAtTheStartDoesNothing", "12/03/2021", 0, "<", "12/03/2021", 0},
    {"DeleteBlanksTheCharacterAtTheCaret", "12/03/2021", 0, ">", " 2/03/2021", 1},
    {"DeleteOnASeparatorBlanksTheNextDigit", "12/03/2021", 2, ">", "12/ 3/2021", 4},
    {"TypingIntoAnEmptyEditPlacesTheSeparators", "", 0, "12032021", "12/03/2021", 10},
    {"SlashOnlyAtSeparatorPositions", "12/03/2021", 4, "/", "12/03/2021", 4},
    {"SlashAtASeparatorStepsOverIt", "12/03/2021", 5, "/", "12/03/2021", 6},
    {"LettersOtherThanTAreIgnored", "12/03/2021", 1, "aZ-x", "12/03/2021", 1},
    {"TInAnEmptyEditGivesToday", "", 0, "T", "15/12/2026", -1},
    {"LowerTInAValidDateKeepsIt", "12/03/2021", 3, "t", "12/03/2021", -1},
    {"TOverAnInvalidDateGivesToday", "31/02/2021", 3, "T", "15/12/2026", -1},
    {"NothingGoesPastTenCharacters", "12/03/2021", 10, "7", "12/03/2021", 10},
    {"BlankOverwritesLikeADigit", "12/03/2021", 0, "  ", "  /03/2021", 2},
};

class TesteDigitacao : public ::testing::TestWithParam<TDigitacao> {};

TEST_P(TesteDigitacao, GivesTheExpectedText) {
  TPastaTeste home;
  DefineRelogio([] { return kHoje; });
  const TDigitacao& caso = GetParam();
  TNelDateEdit edit;
  edit.show();
  edit.setText(QString::fromLatin1(caso.texto));
  // Must follow setText, which moves the caret of a line edit to the end.
  edit.setCursorPosition(caso.caret);
  // Each character is sent as its own key event, so the edit handles it from the caret left by the
  // one before.
  for (const char* p = caso.teclas; *p; ++p) {
    if (*p == '<')
      QTest::keyClick(&edit, Qt::Key_Backspace);
    else if (*p == '>')
      QTest::keyClick(&edit, Qt::Key_Delete);
    else
      QTest::keyClicks(&edit, QString(QLatin1Char(*p)));
  }
  EXPECT_EQ(edit.text(), QString::fromLatin1(caso.esperado));
  if (caso.caretFinal >= 0) EXPECT_EQ(edit.cursorPosition(), caso.caretFinal);
}

INSTANTIATE_TEST_SUITE_P(DateEdit, TesteDigitacao, ::testing::ValuesIn(kDigitacoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// A full selection is the exception to overwriting in place: the typed digit replaces everything,
// with no blanks or separators left behind, and Delete empties the edit.
TEST(DateEdit, WholeSelectionIsReplacedByTheTypedDigit) {
  TNelDateEdit edit;
  edit.show();
  edit.setText("12/03/2021");
  edit.selectAll();
  QTest::keyClicks(&edit, "3");
  EXPECT_EQ(edit.text(), "3");
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), "");
}

TEST(DateEdit, DateReadsTheTextOrNow) {
  TPastaTeste home;
  DefineRelogio([] { return kHoje; });
  TNelDateEdit edit;
  edit.setText("05/01/2020");
  EXPECT_EQ(edit.Date(), QDateTime(QDate(2020, 1, 5), QTime(0, 0)));
  // A mask with no digits counts as no date, so the current moment is returned, time included.
  edit.setText("  /  /    ");
  EXPECT_EQ(edit.Date(), kHoje);
  // The 08:00 is dropped from the text, which holds the day alone.
  edit.SetDate(QDateTime(QDate(2021, 3, 12), QTime(8, 0)));
  EXPECT_EQ(edit.text(), "12/03/2021");
}

// A window with the date edit and a second edit to move the focus to.
class TJanelaData : public ::testing::Test {
 protected:
  // The window must be active before data takes the focus; otherwise Tab would not move it and
  // focusWidget could not be compared.
  void SetUp() override {
    janela.setWindowTitle("Pedidos");
    auto* layout = new QVBoxLayout(&janela);
    data = new TNelDateEdit;
    outro = new QLineEdit;
    layout->addWidget(data);
    layout->addWidget(outro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    data->setFocus();
  }
  TPastaTeste home;
  QWidget janela;
  TNelDateEdit* data = nullptr;
  QLineEdit* outro = nullptr;
};

// Refused are a day that does not exist and a date with a blank inside it. An empty text or a
// blank mask may leave, as may 29 February of a leap year.
TEST_F(TJanelaData, InvalidDateOnExitIsReportedAndKeepsTheFocus) {
  struct {
    const char* texto;
    bool recusa;
  } casos[] = {{"31/02/2021", true}, {"12/ 3/2021", true}, {"  /  /    ", false}, {"", false}, {"29/02/2024", false}};
  data->SetValidaData(true);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.texto);
    // The log of dialogs accumulates, so it is emptied for each case to count only that case's
    // messages.
    home.Dialogos().Registro.clear();
    // An accepted case leaves the focus on the other edit, so it has to be brought back.
    data->setFocus();
    data->setText(caso.texto);
    QTest::keyClick(data, Qt::Key_Tab);
    if (caso.recusa) {
      // ASSERT rather than EXPECT, because the next lines read entry 0. Its title, Pedidos, is
      // that of the window holding the edit.
      ASSERT_EQ(home.Dialogos().Registro.size(), 1);
      EXPECT_EQ(home.Dialogos().Registro[0].Texto, "Data inválida.");
      EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "Pedidos");
      EXPECT_EQ(home.Dialogos().Registro[0].Icone, TNelIcone::Erro);
      EXPECT_EQ(QApplication::focusWidget(), data);
    } else {
      EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
      EXPECT_EQ(QApplication::focusWidget(), outro);
    }
  }
}

// SetValidaData is not called here, so this also fixes the default: no check on exit.
TEST_F(TJanelaData, WithoutValidaDataAnyTextLeavesQuietly) {
  data->setText("99/99/9999");
  QTest::keyClick(data, Qt::Key_Tab);
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), outro);
}

// A real double click: a click, then the double-click event (QTest sends only the latter).
void DuploClique(QWidget* w, QPoint p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}

// Finds the day table by the object name Qt gives it inside the calendar; the result is null if no
// child has that name.
QTableView* VistaDias(QCalendarWidget* c) { return c->findChild<QTableView*>("qt_calendar_calendarview"); }

// Starts at row 1 because row 0 holds the weekday names. The first cell with the number wins, so
// use a day from the middle of the month: 20 appears once in March 2021, while low and high
// numbers can also belong to the neighbouring months. An invalid index means no match.
QModelIndex CelulaDoDia(QTableView* vista, int dia) {
  auto* m = vista->model();
  for (int r = 1; r < m->rowCount(); ++r)
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->index(r, c).data().toInt() == dia) return m->index(r, c);
  return {};
}

TEST_F(TJanelaData, CalendarTakesADayOnDoubleClickButNotTheTitle) {
  DefineRelogio([] { return kHoje; });
  data->setText("12/03/2021");
  QTest::mouseClick(data->Botao(), Qt::LeftButton);
  QCalendarWidget* cal = data->Calendario();
  ASSERT_TRUE(cal->isVisible());
  EXPECT_EQ(cal->selectedDate(), QDate(2021, 3, 12));
  // The calendar is placed in screen coordinates, so the lower edge of the edit is mapped to them
  // before comparing: it must open below the edit, not over it.
  EXPECT_GE(cal->geometry().top(), data->mapToGlobal(QPoint(0, data->height())).y());

  // The month title: nothing taken, still open.
  QWidget* barra = cal->findChild<QWidget*>("qt_calendar_navigationbar");
  QWidget* anterior = cal->findChild<QWidget*>("qt_calendar_prevmonth");
  ASSERT_TRUE(barra && anterior);
  // Aims 4 pixels to the right of the previous-month button, inside the bar but off the button,
  // whose click would change the month.
  DuploClique(barra, QPoint(anterior->geometry().right() + 4, barra->height() / 2));
  EXPECT_EQ(data->text(), "12/03/2021");
  EXPECT_TRUE(cal->isVisible());

  QTableView* vista = VistaDias(cal);
  const QModelIndex dia = CelulaDoDia(vista, 20);
  ASSERT_TRUE(dia.isValid());
  // The double click goes to the viewport, the widget that visualRect is relative to.
  DuploClique(vista->viewport(), vista->visualRect(dia).center());
  EXPECT_EQ(data->text(), "20/03/2021");
  EXPECT_FALSE(cal->isVisible());
}

// Opening shows today as selected but writes nothing: after Escape the blank mask is still in the
// edit.
TEST_F(TJanelaData, CalendarOpensOnTodayForAnInvalidTextAndEscClosesIt) {
  DefineRelogio([] { return kHoje; });
  data->setText("  /  /    ");
  QTest::mouseClick(data->Botao(), Qt::LeftButton);
  ASSERT_TRUE(data->Calendario()->isVisible());
  EXPECT_EQ(data->Calendario()->selectedDate(), kHoje.date());
  QTest::keyClick(data->Calendario(), Qt::Key_Escape);
  EXPECT_FALSE(data->Calendario()->isVisible());
  EXPECT_EQ(data->text(), "  /  /    ");
}
}  // namespace
