/*
 * Runs queued steps on one worker thread, with one mutex guarding the queue, results and flags. A
 * single condition variable serves the worker and the waiting callers, so changes wake all of
 * them.
 */
#include "untAdiante.h"

// The thread member is declared last, so the mutex, queues and flags exist before Trabalha starts.
TPassoAdiante::TPassoAdiante() : FTrabalhador([this] { Trabalha(); }) {}

TPassoAdiante::~TPassoAdiante() {
  {
    std::unique_lock trava(FTrava);
    FMudou.wait(trava, [this] { return FFila.empty() && !FRodando; });
    FFim = true;
  }
  FMudou.notify_all();
  FTrabalhador.join();
}

void TPassoAdiante::Inicia(std::function<void()> passo) {
  {
    const std::lock_guard trava(FTrava);
    FFila.push_back(std::move(passo));
  }
  FMudou.notify_all();
}

void TPassoAdiante::Espera() {
  std::unique_lock trava(FTrava);
  FMudou.wait(trava, [this] { return !FFeitos.empty() || (FFila.empty() && !FRodando); });
  if (FFeitos.empty()) return;
  const std::exception_ptr erro = FFeitos.front();
  FFeitos.pop_front();
  if (erro) std::rethrow_exception(erro);
}

void TPassoAdiante::Trabalha() {
  std::unique_lock trava(FTrava);
  for (;;) {
    FMudou.wait(trava, [this] { return FFim || !FFila.empty(); });
    if (FFim) return;
    const std::function<void()> passo = std::move(FFila.front());
    FFila.pop_front();
    FRodando = true;
    // The step runs unlocked, so callers can queue or collect meanwhile; FRodando tells them it is
    // unfinished.
    trava.unlock();
    std::exception_ptr erro;
    try {
      passo();
    } catch (...) {
      erro = std::current_exception();
    }
    trava.lock();
    FFeitos.push_back(erro);
    FRodando = false;
    FMudou.notify_all();
  }
}
