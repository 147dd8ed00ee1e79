#include "NelJanelaOcupada.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

#include "NelAguarde.h"
#include "NelTrabalho.h"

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
  ++gEmAndamento;
  for (QWidget* w : congelados) {
    FCongelados << w;
    w->setUpdatesEnabled(false);
  }
  qApp->installEventFilter(this);
}

TJanelaOcupada::~TJanelaOcupada() {
  qApp->removeEventFilter(this);
  for (QWidget* w : FCongelados)
    if (w) w->setUpdatesEnabled(true);
  --gEmAndamento;
}

bool TJanelaOcupada::EmAndamento() { return gEmAndamento > 0; }

void TJanelaOcupada::Espera(TNelTrabalho& trabalho) {
  const TNelAguarde cursor;
  if (trabalho.Terminado()) return;
  QEventLoop espera;
  // The end is queued behind what reached the window until then: input given
  // during the run is dropped here, not served once the window is free.
  connect(&trabalho, &TNelTrabalho::Terminou, &espera,
          [&espera] { QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection); });
  trabalho.Inicia();
  espera.exec();
  // The application's exit ends every loop: the job is then asked to stop
  // and waited for here, so the caller never sees it still running.
  if (!trabalho.Terminado()) {
    trabalho.PedeParada();
    trabalho.Espera();
  }
}

bool TJanelaOcupada::eventFilter(QObject* alvo, QEvent* evento) {
  if (!EntradaDoUsuario(evento->type())) return false;
  if (auto* w = qobject_cast<QWidget*>(alvo)) return w->window() == FJanela;
  if (auto* janela = qobject_cast<QWindow*>(alvo)) return janela == FJanela->windowHandle();
  return false;
}
