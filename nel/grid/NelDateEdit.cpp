/*
 * Lets the user type a dd/mm/yyyy date by overwriting characters, or pick it in a pop-up calendar.
 * The text is what both ways write and what Date() reads back. Typed characters, Backspace and
 * Delete pass from keyPressEvent to FiltraTecla, which moves the caret, steps over the separators
 * and writes through Sobrescreve. Focus ties the two windows together: focusOutEvent must tell a
 * move into the calendar from leaving the edit, so the calendar is shown first and then given the
 * focus with the pop-up reason.
 */
#include "NelDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>

#include "NelDialogos.h"
#include "NelEstacao.h"
#include "NelLarguraTexto.h"
#include "NelRelogio.h"
#include "NelTraducaoQt.h"

namespace {
// In pixels; the button, its picture and the text margin on the right all derive from it.
constexpr int kLarguraBotao = 18;

// Positions count from zero: in "25/12/2024" the slashes stand at 2 and 5.
bool PosicaoSeparador(int p) { return p == 2 || p == 5; }

// The calendar-page picture of the button: "31" under a page with its title bar.
QIcon DesenhaGlifo(const QColor& corTitulo) {
  QPixmap glifo(kLarguraBotao, 20);
  // A new pixmap has undefined contents, so it is cleared before painting.
  glifo.fill(Qt::transparent);
  QPainter p(&glifo);
  QFont fonte(QStringLiteral("Courier New"));
  fonte.setBold(true);
  // One point below the application font but at least 5. A font sized in pixels reports -1 points
  // and so gets 5 too.
  fonte.setPointSize(qMax(5, QApplication::font().pointSize() - 1));
  p.setFont(fonte);
  p.setPen(Qt::black);
  p.drawText(QRect(1, 4, 16, 12), Qt::AlignCenter, QStringLiteral("31"));
  p.setBrush(Qt::NoBrush);
  p.drawRect(1, 2, 15, 13);
  p.setPen(corTitulo);
  p.drawLine(1, 3, 14, 3);
  p.drawLine(1, 4, 14, 4);
  return QIcon(glifo);
}
// The workstation's month and day names, the button-face colour behind the
// days and the month, the title bar in the button-shadow colour, days of the
// neighbouring months faded into the face, weekends in the ordinary text colour.
void PintaCalendario(QCalendarWidget* calendario) {
  calendario->setLocale(LocalEstacao());
  QPalette paleta = calendario->palette();
  const QColor face = paleta.color(QPalette::Button);
  paleta.setColor(QPalette::Base, face);
  paleta.setColor(QPalette::AlternateBase, face);
  paleta.setColor(QPalette::Window, face);
  paleta.setColor(QPalette::Disabled, QPalette::Text, face);
  calendario->setPalette(paleta);
  // The bar is found by the object name Qt gives it inside the calendar; if it is not found, the
  // bar just keeps Qt's colours.
  if (auto* titulo = calendario->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
    // Qt paints the bar in its highlight colour.
    QPalette p = titulo->palette();
    p.setColor(titulo->backgroundRole(), paleta.color(QPalette::Dark));
    titulo->setPalette(p);
  }
  // Without a format of their own, Qt shows Saturday and Sunday in red.
  QTextCharFormat semana;
  semana.setForeground(paleta.color(QPalette::Text));
  calendario->setWeekdayTextFormat(Qt::Saturday, semana);
  calendario->setWeekdayTextFormat(Qt::Sunday, semana);
}
}  // namespace

TNelDateEdit::TNelDateEdit(QWidget* parent) : QLineEdit(parent) {
  resize(88, sizeHint().height());
  setMaxLength(10);

  // A pop-up below the edit, as Qt's own date edit does: never clipped by
  // the widget the edit sits in (a grid cell, a small panel).
  oCalendar = new QCalendarWidget(this);
  // The flag makes the calendar a window of its own, while the edit stays its parent and owner.
  oCalendar->setWindowFlags(Qt::Popup);
  oCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  PintaCalendario(oCalendar);
  oCalendar->hide();
  oCalendar->installEventFilter(this);
  connect(oCalendar, &QCalendarWidget::activated, this, &TNelDateEdit::CalendarioDblClick);

  oBtn = new QToolButton(this);
  oBtn->setAutoRaise(true);
  // Pressing the button does not move the focus, so it does not trigger the date check in
  // focusOutEvent; BotaoClick sets the focus itself.
  oBtn->setFocusPolicy(Qt::NoFocus);
  oBtn->setCursor(Qt::PointingHandCursor);
  oBtn->setIcon(DesenhaGlifo(palette().color(QPalette::Dark)));
  oBtn->setIconSize(QSize(kLarguraBotao, 20));
  connect(oBtn, &QToolButton::clicked, this, &TNelDateEdit::BotaoClick);
  SetEditRect();
}

// Nothing to delete by hand: the button and the calendar are children of the edit and go with it.
TNelDateEdit::~TNelDateEdit() = default;

// Blank means empty, spaces only or the bare separators. A half-typed "  /12/    " is neither
// blank nor a date.
bool TNelDateEdit::TextoEmBranco(const QString& texto) { return texto.trimmed().isEmpty() || texto == TextoVazio(); }

// A blank or invalid text gives the present moment, so a caller that must tell "no date" apart has
// to look at the text.
QDateTime TNelDateEdit::Date() const {
  const QDate data = TextoParaData(text());
  return data.isValid() ? data.startOfDay() : Agora();
}

// The text shows the day only, so after this Date() returns midnight of that day, whatever time
// was passed in.
void TNelDateEdit::SetDate(const QDateTime& valor) {
  FDate = valor;
  setText(DataParaTexto(valor.date()));
}

void TNelDateEdit::SetEditRect() {
  // For a width of 88 the button starts at 88 - 18 - 1 = 69, one pixel inside the right edge; qMax
  // avoids a negative height in a very low edit.
  oBtn->setGeometry(width() - kLarguraBotao - 1, 1, kLarguraBotao, qMax(0, height() - 2));
  setTextMargins(0, 0, kLarguraBotao + 2, 0);
}

QSize TNelDateEdit::sizeHint() const {
  return QSize(LarguraParaTexto(this, QStringLiteral("00/00/0000")), QLineEdit::sizeHint().height());
}

QSize TNelDateEdit::minimumSizeHint() const {
  return QSize(LarguraParaTexto(this, QStringLiteral("00/00/0000")), QLineEdit::minimumSizeHint().height());
}

void TNelDateEdit::resizeEvent(QResizeEvent* evento) {
  QLineEdit::resizeEvent(evento);
  SetEditRect();
}

void TNelDateEdit::BotaoClick() {
  setFocus(Qt::OtherFocusReason);
  if (oCalendar->isVisible()) {
    EscondeCalendario();
    return;
  }
  const QPoint ponteiro = mapFromGlobal(QCursor::pos());
  oCalendar->resize(oCalendar->minimumSizeHint().expandedTo(oCalendar->sizeHint()));
  // With a calendar 250 wide and an edit 88 wide, an edit at x 40 pressed at 75 gives 115, below
  // 250, so the calendar starts at the edit's left edge. An edit at x 400 pressed at 80 gives 480,
  // so it starts at 88 - 250 = -162 and the right edges meet.
  const int largura = oCalendar->width();
  // Left edges aligned when there is room, else right edges aligned.
  const int esquerda = (pos().x() + ponteiro.x() < largura) ? 0 : width() - largura;
  oCalendar->move(mapToGlobal(QPoint(esquerda, height())));
  const QDate data = TextoParaData(text());
  // A text that is no date opens the calendar on today, through the fallback of Date().
  oCalendar->setSelectedDate(data.isValid() ? data : Date().date());
  oCalendar->show();
  // focusOutEvent recognises this reason: with another one it could complain about the text or
  // close the calendar just opened.
  oCalendar->setFocus(Qt::PopupFocusReason);
}

void TNelDateEdit::CalendarioDblClick(QDate data) {
  // activated() comes from a day cell only (double click or Enter), never from the month title.
  setText(DataParaTexto(data));
  EscondeCalendario();
  setFocus(Qt::OtherFocusReason);
}

void TNelDateEdit::EscondeCalendario() {
  if (oCalendar->isVisible()) oCalendar->hide();
}

bool TNelDateEdit::CalendarioTemFoco() const {
  const QWidget* foco = QApplication::focusWidget();
  // The focus may sit on a widget inside the calendar, such as its grid of days, so descendants
  // count as well.
  return oCalendar->isVisible() && foco && (foco == oCalendar || oCalendar->isAncestorOf(foco));
}

bool TNelDateEdit::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == oCalendar && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    EscondeCalendario();
    // The key ends here: Escape closes the calendar and goes no further.
    return true;
  }
  return QLineEdit::eventFilter(alvo, evento);
}

void TNelDateEdit::mousePressEvent(QMouseEvent* evento) {
  QLineEdit::mousePressEvent(evento);
  EscondeCalendario();
}

void TNelDateEdit::hideEvent(QHideEvent* evento) {
  QLineEdit::hideEvent(evento);
  // The calendar is a separate window, so it is closed explicitly when the edit disappears.
  EscondeCalendario();
}

void TNelDateEdit::keyPressEvent(QKeyEvent* evento) {
  // Shortcuts such as Ctrl+C and Ctrl+V skip the overwrite rules and go to QLineEdit.
  const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // An empty text counts as wholly selected, since there is no character to overwrite.
  const bool tudoSelecionado = text().isEmpty() || (hasSelectedText() && selectedText() == text());
  switch (evento->key()) {
    case Qt::Key_Escape:
      // The first Escape closes an open calendar; only without one does the key reach the ordinary
      // handling.
      if (oCalendar->isVisible()) {
        EscondeCalendario();
        return;
      }
      QLineEdit::keyPressEvent(evento);
      return;
    case Qt::Key_Delete:
      if (comando) break;
      // Delete blanks the character at the caret; a whole selection goes away as usual.
      if (tudoSelecionado)
        del();
      else
        FiltraTecla(QLatin1Char('.'));
      return;
    case Qt::Key_Backspace:
      if (comando) break;
      FiltraTecla(QLatin1Char('\b'));
      return;
    default:
      break;
  }
  const QString texto = evento->text();
  if (!comando && !texto.isEmpty() && texto.at(0).isPrint()) {
    // One key event may carry several characters; each passes the rules on its own.
    for (QChar c : texto) FiltraTecla(c);
    return;
  }
  QLineEdit::keyPressEvent(evento);
}

// Selects the one character at the caret so that insert replaces it and the length stays the same;
// at the end of the text insert appends, up to the maximum length of 10. In "12/05/2024" with the
// caret at 3, a 1 gives "12/15/2024" and leaves the caret at 4.
void TNelDateEdit::Sobrescreve(QChar c) {
  const int p = hasSelectedText() ? selectionStart() : cursorPosition();
  if (p < text().size())
    setSelection(p, 1);
  else
    setCursorPosition(p);
  insert(QString(c));
}

// Typing 25122024 into an empty edit gives "25/12/2024": the first 2 is inserted, the 5 appended,
// and the 1 finds the caret at 2, so a slash is written before it. The same happens at position 5
// before the year.
void TNelDateEdit::FiltraTecla(QChar tecla) {
  const ushort c = tecla.unicode();
  const bool aceita = c == '\b' || c == ' ' || c == '.' || c == '/' || (c >= '0' && c <= '9') || c == 'T' || c == 't';
  if (!aceita) return;
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  if (c == '/' && !PosicaoSeparador(caret)) return;
  if (c == 'T' || c == 't') {
    // A valid text keeps its date and is only rewritten in full form; a blank or invalid one
    // becomes today.
    setText(DataParaTexto(Date().date()));
    return;
  }
  const bool tudoSelecionado = text().isEmpty() || (hasSelectedText() && selectedText() == text());
  if (tudoSelecionado) {
    if (c == '\b')
      backspace();
    else
      insert(QString(tecla));
    return;
  }
  // Backspace blanks instead of removing, so later characters keep their places: "12/05/2024" with
  // the caret at 4 becomes "12/ 5/2024" with the caret at 3. The next Backspace only steps over
  // the slash.
  if (c == '\b') {
    const int p = caret - 1;
    if (p < 0) {
      setCursorPosition(0);
      return;
    }
    setCursorPosition(p);
    if (!PosicaoSeparador(p)) {
      Sobrescreve(QLatin1Char(' '));
      // Sobrescreve leaves the caret after the blank, so it is put back.
      setCursorPosition(p);
    }
    return;
  }
  if (c == '.') {
    // Goes through the rules again as a blank: Delete at position 2 keeps the slash and blanks
    // position 3.
    FiltraTecla(QLatin1Char(' '));
    return;
  }
  if (PosicaoSeparador(caret)) {
    Sobrescreve(QLatin1Char('/'));
    // The caret now stands past the separator, so the second pass writes the character and goes no
    // deeper. A typed slash is dropped there, as it is already in place.
    FiltraTecla(tecla);
    return;
  }
  Sobrescreve(tecla);
}

void TNelDateEdit::focusOutEvent(QFocusEvent* evento) {
  QLineEdit::focusOutEvent(evento);
  // Picking a day in the calendar is how an invalid text gets fixed: no complaint then.
  const bool paraCalendario = evento->reason() == Qt::PopupFocusReason || CalendarioTemFoco();
  if (FValidaData && !FValidando && !paraCalendario) {
    const QString t = text();
    if (!t.trimmed().isEmpty() && t != TextoVazio() && !TextoParaData(t).isValid()) {
      // The message and the return of the focus can set off further focus events; the flag keeps
      // them from raising a second message.
      FValidando = true;
      MessageDlg(QStringLiteral("Data inválida."), window()->windowTitle(), TNelIcone::Erro);
      if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
      FValidando = false;
    }
  }
  // When the focus goes anywhere but the calendar, an open calendar is closed.
  if (!CalendarioTemFoco() && evento->reason() != Qt::PopupFocusReason) EscondeCalendario();
}
