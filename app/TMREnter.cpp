/*
 * Watches the application's key presses and, in edits whose kind is in ClassList, makes Enter act
 * as Tab and F4 open the search button beside the edit. eventFilter picks the focused control,
 * NaLista tests its class under the name NomeClasse gives it, and AbrePesquisaVizinha finds the
 * button by position.
 */
#include "TMREnter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

QStringList TMREnter::ListaPadrao() {
  return {"TMaskEdit",       "TEdit",           "TDBEdit",      "TDBCheckBox",
          "TTabbedNoteBook", "TDBCheckDocEdit", "TMRDBExtEdit", "TDBDateEdit"};
}

TMREnter::TMREnter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

TMREnter::~TMREnter() {
  // The application object may already be gone when this one is destroyed.
  if (qApp) qApp->removeEventFilter(this);
}

QString TMREnter::NomeClasse(const QWidget* controle) {
  // Our own edit classes stand for the kinds of edit the list names.
  for (const QMetaObject* meta = controle->metaObject(); meta; meta = meta->superClass()) {
    // The walk starts at the control's own class and goes up, so a subclass of QLineEdit with no
    // name of its own here still counts as "TEdit".
    const QLatin1String nome(meta->className());
    if (nome == QLatin1String("TNelDateEdit")) return QStringLiteral("TDateEdit");
    if (nome == QLatin1String("TNelEdtDate")) return QStringLiteral("TDBDateEdit");
    if (nome == QLatin1String("QLineEdit")) return QStringLiteral("TEdit");
    if (nome == QLatin1String("QCheckBox")) return QStringLiteral("TDBCheckBox");
    if (nome == QLatin1String("QTabWidget")) return QStringLiteral("TTabbedNoteBook");
  }
  // A class without a match keeps its own name, so the list can also name it directly.
  return QString::fromLatin1(controle->metaObject()->className());
}

bool TMREnter::NaLista(const QWidget* controle) const {
  return ClassList.contains(NomeClasse(controle), Qt::CaseInsensitive);
}

void TMREnter::AbrePesquisaVizinha(QWidget* controle) {
  QWidget* janela = controle->window();
  QWidget* pai = controle->parentWidget();
  if (!janela || !pai) return;
  const int direita = controle->x() + controle->width();
  QObject* escolhido = nullptr;
  for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
    if (!botao->inherits("TPesquisa") || !botao->parentWidget() ||
        botao->parentWidget()->objectName() != pai->objectName())
      continue;
    // For an edit at x 100 and 80 wide, the right edge is 180. A button 22 wide at x 181 on the
    // same line passes (1 < 5 and 23 > 5), while one at x 190 is too far away.
    if (std::abs(botao->y() - controle->y()) < 3 && botao->x() - direita < 5 &&
        botao->x() + botao->width() - direita > 5)
      escolhido = botao;  // the last one in component order wins
  }
  // Queued, so the search opens after the key press has been dealt with, not inside the filter.
  // The call goes by name, so AbrePesquisa must stay invokable through Qt's meta-object.
  if (escolhido) QMetaObject::invokeMethod(escolhido, "AbrePesquisa", Qt::QueuedConnection);
}

bool TMREnter::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  QWidget* foco = QApplication::focusWidget();
  // The filter sees the event once per receiver up the chain; act only where it starts.
  if (!foco || objeto != foco) return false;
  bool consumido = false;
  if (Enabled && NaLista(foco)) {
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      // Processed as if Tab had been pressed: the focus moves to the next control.
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, tecla->modifiers() & ~Qt::KeypadModifier);
      // Delivered synchronously, so the event can live on the stack. It passes through this filter
      // again, where Tab matches neither branch, and OnMessage sees it as well.
      QApplication::sendEvent(foco, &tab);
      consumido = true;
    } else if (tecla->key() == Qt::Key_F4) {
      // F4 is not consumed and still reaches the control.
      AbrePesquisaVizinha(foco);
    }
  }
  // Called for a key at the focused control even when Enabled is false or its class is not listed.
  if (OnMessage) OnMessage(objeto, tecla);
  return consumido;
}
