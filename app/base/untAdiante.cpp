/*
 * Runs one step at a time on a single long-lived thread and hands its end, or its exception, back
 * to the caller. Inicia stores the step and wakes Trabalha, and Espera collects the result. FTrava
 * guards the shared state, and FMudou announces each change of it.
 */
#include "untAdiante.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

TPassoAdiante::TPassoAdiante() : FTrabalhador([this] { Trabalha(); }) {}

TPassoAdiante::~TPassoAdiante() {
  {
    std::unique_lock trava(FTrava);
    FMudou.wait(trava, [this] { return !FEmCurso; });
    FFim = true;
  }
  FMudou.notify_all();
  FTrabalhador.join();
}

void TPassoAdiante::Inicia(std::function<void()> passo) {
  {
    const std::lock_guard trava(FTrava);
    FPasso = std::move(passo);
    FErro = nullptr;
    FEmCurso = true;
  }
  FMudou.notify_all();
}

void TPassoAdiante::Espera() {
  const QCoreApplication* app = QCoreApplication::instance();
  std::unique_lock trava(FTrava);
  if (FEmCurso && app && QThread::currentThread() == app->thread()) {
    // Ended by a quit the worker queues to this thread: it arrives even when
    // the step is over before the loop starts.
    QEventLoop espera;
    FEspera = &espera;
    trava.unlock();
    espera.exec();
    trava.lock();
    // Cleared under the lock before the loop dies, since the worker posts its quit through this
    // pointer while holding the same lock.
    FEspera = nullptr;
  }
  FMudou.wait(trava, [this] { return !FEmCurso; });
  if (const std::exception_ptr erro = std::exchange(FErro, nullptr)) std::rethrow_exception(erro);
}

void TPassoAdiante::Trabalha() {
  std::unique_lock trava(FTrava);
  for (;;) {
    FMudou.wait(trava, [this] { return FFim || (FEmCurso && FPasso); });
    if (FFim) return;
    const std::function<void()> passo = std::exchange(FPasso, nullptr);
    // The step runs unlocked, so that Espera can take the lock meanwhile.
    trava.unlock();
    std::exception_ptr erro;
    try {
      passo();
    } catch (...) {
      erro = std::current_exception();
    }
    trava.lock();
    FErro = erro;
    FEmCurso = false;
    if (FEspera) QMetaObject::invokeMethod(FEspera, &QEventLoop::quit, Qt::QueuedConnection);
    FMudou.notify_all();
  }
}
