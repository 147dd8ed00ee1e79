/*
 * Sets up the editors that open inside grid cells. The date editor only adjusts frame and focus;
 * the memo starts at cell size with a "+" button, whose click leads to ExpandeMemo. That call
 * enlarges the memo and, when a row was set through SetNrRow, the grid row as well.
 */
#include "NelEditores.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include "NelDBGrid.h"

namespace {
constexpr int kLarguraBotao = 18;
constexpr int kAlturaExpandida = 90;

QIcon GlifoMais() {
  QPixmap glifo(kLarguraBotao, 20);
  glifo.fill(Qt::transparent);
  QPainter p(&glifo);
  QFont fonte = QApplication::font();
  fonte.setBold(true);
  fonte.setPointSize(fonte.pointSize() + 2);
  p.setFont(fonte);
  p.setPen(Qt::blue);
  p.drawText(QRect(0, 0, kLarguraBotao, 20), Qt::AlignCenter, QStringLiteral("+"));
  return QIcon(glifo);
}
}  // namespace

TNelEdtDate::TNelEdtDate(QWidget* parent) : TNelDateEdit(parent) {
  setFrame(false);
  setFocusPolicy(Qt::StrongFocus);
}

TNelMemo::TNelMemo(TNelDBGrid* grid, QWidget* parent) : QPlainTextEdit(parent), FNelGrid(grid) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the memo instead of typing a tab character into it.
  setTabChangesFocus(true);
  oBtn = new QToolButton(this);
  oBtn->setAutoRaise(true);
  // A click on the button must not take the focus away from the memo being edited.
  oBtn->setFocusPolicy(Qt::NoFocus);
  oBtn->setCursor(Qt::PointingHandCursor);
  oBtn->setIcon(GlifoMais());
  oBtn->setIconSize(QSize(kLarguraBotao, 20));
  connect(oBtn, &QToolButton::clicked, this, &TNelMemo::ExpandeMemo);
}

void TNelMemo::resizeEvent(QResizeEvent* evento) {
  QPlainTextEdit::resizeEvent(evento);
  oBtn->setGeometry(width() - kLarguraBotao, 0, kLarguraBotao, qMin(height(), 20));
  // The right margin keeps text from running under the button and disappears once the button is
  // hidden.
  setViewportMargins(0, 0, oBtn->isVisible() ? kLarguraBotao : 0, 0);
}

// Focus coming back from a popup, such as the context menu, leaves caret and selection alone.
void TNelMemo::focusInEvent(QFocusEvent* evento) {
  QPlainTextEdit::focusInEvent(evento);
  // The caret starts at the beginning, nothing selected.
  if (evento->reason() != Qt::PopupFocusReason) moveCursor(QTextCursor::Start);
}

void TNelMemo::ExpandeMemo() {
  // Hidden before any resizing, because resizeEvent reads the button's visibility to set the
  // margin.
  oBtn->hide();
  setViewportMargins(0, 0, 0, 0);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (FNelGrid && FNrRow >= 0) FNelGrid->setRowHeight(FNrRow, kAlturaExpandida);
  resize(width(), kAlturaExpandida);
  if (isEnabled()) setFocus(Qt::OtherFocusReason);
}
