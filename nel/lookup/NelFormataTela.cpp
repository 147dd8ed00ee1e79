/*
 * Restyles a finished form in place: FormataTela whitens the background, then walks the widget
 * tree and gives each control the treatment of the first matching branch, with grids first, then
 * buttons, then text controls. Inner parts of composite controls are left to their owners. A
 * button's dynamic property "Tag" drives two independent results, its picture through IconeLista
 * and whether it stays enabled through TagHabilitada. Nothing is remembered between calls, so
 * controls added to the form later keep their own look.
 */
#include "NelFormataTela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {
const QColor kCorFonte(64, 64, 64);
const QString kFonte = QStringLiteral("Tahoma");

// Works on copies of the control's font and palette, so point size and other colours survive.
// setColor without a colour group covers the disabled state too, so a disabled button's text gets
// the same grey.
void FonteDaCasa(QWidget* controle, bool bEstiloSimples = false) {
  QFont fonte = controle->font();
  fonte.setFamily(kFonte);
  if (bEstiloSimples) {
    fonte.setBold(false);
    fonte.setItalic(false);
    fonte.setUnderline(false);
    fonte.setStrikeOut(false);
  }
  controle->setFont(fonte);
  QPalette paleta = controle->palette();
  for (auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) paleta.setColor(papel, kCorFonte);
  controle->setPalette(paleta);
}

// A magnifying glass: the glyph of the search button.
QIcon Lupa() {
  QPixmap imagem(20, 20);
  // A new pixmap has undefined content; without this fill the glyph would sit on garbage.
  imagem.fill(Qt::transparent);
  QPainter pintor(&imagem);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(kCorFonte, 2));
  pintor.drawEllipse(QRectF(3, 3, 10, 10));
  pintor.setPen(QPen(kCorFonte, 3, Qt::SolidLine, Qt::RoundCap));
  pintor.drawLine(QPointF(12.5, 12.5), QPointF(17, 17));
  return QIcon(imagem);
}

// Index 0 means no picture. The test is needed because IconeLista(0) would return the file icon,
// and untagged buttons read as 0.
void TrocaIcone(QAbstractButton* botao, int iIndice) {
  botao->setIcon(QIcon());
  if (iIndice != 0) botao->setIcon(IconeLista(iIndice));
}

// Widgets that belong to another control (the scroll arrows of a tab bar,
// the editor of a combo box or of a grid) are that control's, not the form's.
bool PecaDeOutroControle(const QWidget* c, const QWidget* tela) {
  // The walk starts at the parent, so a combo box or grid is not taken for a part of itself, and
  // it stops at the form.
  for (const QWidget* pai = c->parentWidget(); pai && pai != tela; pai = pai->parentWidget())
    if (qobject_cast<const QTabBar*>(pai) || qobject_cast<const QComboBox*>(pai) ||
        qobject_cast<const QAbstractSpinBox*>(pai) || qobject_cast<const QAbstractItemView*>(pai) ||
        qobject_cast<const QLineEdit*>(pai) || pai->inherits("TNelEditGridPesquisa") || pai->inherits("TNelDateEdit"))
      return true;
  return false;
}

bool EhTexto(const QWidget* c) {
  return qobject_cast<const QLabel*>(c) || qobject_cast<const QLineEdit*>(c) || qobject_cast<const QComboBox*>(c) ||
         qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c) ||
         qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c) ||
         qobject_cast<const QGroupBox*>(c) || qobject_cast<const QTabWidget*>(c) ||
         c->inherits("TNelEditGridPesquisa") || c->inherits("TNelDateEdit");
}
}  // namespace

bool TagHabilitada(int iTag) {
  switch (iTag) {
    case 1:
    case 2:
    case 5:
    case 7:
    case 10:
    case 11:
      return true;
  }
  return false;
}

int TagDe(const QWidget* controle) { return controle->property("Tag").toInt(); }

QIcon IconeLista(int iIndice) {
  if (iIndice == kIconePesquisa) return Lupa();
  static const QStyle::StandardPixmap kPadrao[] = {
      QStyle::SP_FileIcon,         QStyle::SP_DialogOkButton,      QStyle::SP_DialogCancelButton,
      QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
      QStyle::SP_BrowserReload,    QStyle::SP_DialogApplyButton,   QStyle::SP_ArrowLeft,
      QStyle::SP_ArrowRight,       QStyle::SP_DialogCloseButton,   QStyle::SP_DialogHelpButton,
  };
  // Wraps every number into the table: with 12 pictures, 14 gives entry 2 (Cancel) and -1 gives
  // (-1 + 12) % 12 = 11 (Help).
  const int n = int(std::size(kPadrao));
  return QApplication::style()->standardIcon(kPadrao[((iIndice % n) + n) % n]);
}

void FormataTela(QWidget* tela) {
  tela->setAutoFillBackground(true);
  QPalette fundo = tela->palette();
  fundo.setColor(QPalette::Window, Qt::white);
  tela->setPalette(fundo);

  for (QWidget* c : tela->findChildren<QWidget*>()) {
    if (PecaDeOutroControle(c, tela)) continue;
    // Order matters: a TNelDBGrid is also a QTableView and a TPesquisa also a QToolButton, so the
    // specific class must be tested before its base or its branch would never run.
    if (c->inherits("TNelDBGrid")) {
      auto* grade = static_cast<QTableView*>(c);
      FonteDaCasa(grade);
      // The header is a child of the grid, so the loop skips it as another control's part; it has
      // to be styled here.
      FonteDaCasa(grade->horizontalHeader());
      grade->setFrameShape(QFrame::NoFrame);
    } else if (auto* grade = qobject_cast<QTableView*>(c)) {
      FonteDaCasa(grade);
      grade->setFrameShape(QFrame::NoFrame);
    } else if (c->inherits("TPesquisa")) {
      FonteDaCasa(c, true);
      static_cast<QToolButton*>(c)->setAutoRaise(c->width() < 30);
      TrocaIcone(static_cast<QAbstractButton*>(c), kIconePesquisa);
    } else if (auto* rapido = qobject_cast<QToolButton*>(c)) {
      FonteDaCasa(rapido, true);
      // The width is read at the moment of the call: 29 gives a flat button, 30 a raised one.
      rapido->setAutoRaise(rapido->width() < 30);
      TrocaIcone(rapido, TagDe(rapido));
    } else if (auto* botao = qobject_cast<QPushButton*>(c)) {
      FonteDaCasa(botao, true);
      TrocaIcone(botao, TagDe(botao));
    } else if (EhTexto(c)) {
      FonteDaCasa(c);
    }
    // Stands outside the chain so that TPesquisa buttons are covered too. It can just disable: a
    // button that arrives disabled stays so even with a Tag that is allowed.
    if ((qobject_cast<QToolButton*>(c) || qobject_cast<QPushButton*>(c)) && !TagHabilitada(TagDe(c)))
      c->setEnabled(false);
  }
  // The form repaints in the new style at the loop's next turn; serving the
  // pending events here would run handlers (a click, a timer) in the middle
  // of the search that opens the form.
  tela->update();
}
