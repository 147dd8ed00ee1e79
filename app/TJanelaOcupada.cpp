/*
 * Filters the whole application's events while an instance lives, and swallows input and close
 * events aimed at one top-level window. A counter of living instances answers EmAndamento.
 */
#include "TJanelaOcupada.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
int gEmAndamento = 0;  // GUI thread only

bool EntradaDoUsuario(QEvent::Type tipo) {
  switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}
}  // namespace

TJanelaOcupada::TJanelaOcupada(QWidget* janela, std::initializer_list<QWidget*> congelados)
    : FJanela(janela->window()) {
  // A counter, not a flag: when one of two nested instances ends, EmAndamento stays true.
  ++gEmAndamento;
  for (QWidget* w : congelados) {
    FCongelados << w;
    w->setUpdatesEnabled(false);
  }
  qApp->installEventFilter(this);
}

TJanelaOcupada::~TJanelaOcupada() {
  // Input that reached the queue during the last steps is dropped too.
  QCoreApplication::processEvents();
  qApp->removeEventFilter(this);
  // A frozen widget destroyed during the run has turned its QPointer null and is skipped.
  for (QWidget* w : FCongelados)
    if (w) w->setUpdatesEnabled(true);
  --gEmAndamento;
}

bool TJanelaOcupada::EmAndamento() { return gEmAndamento > 0; }

bool TJanelaOcupada::eventFilter(QObject* alvo, QEvent* evento) {
  if (!EntradaDoUsuario(evento->type())) return false;
  // Qt delivers input to the native window first and to a widget after that, so both kinds of
  // target are checked. A dialog's children have another top-level window and pass.
  if (auto* w = qobject_cast<QWidget*>(alvo)) return w->window() == FJanela;
  if (auto* janela = qobject_cast<QWindow*>(alvo)) return janela == FJanela->windowHandle();
  return false;
}
