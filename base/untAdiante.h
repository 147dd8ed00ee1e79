#pragma once
// Steps started now on a worker thread and collected later, in the order they
// were started, so the caller does other work while they run (the next
// uploads travel while the last one's status is committed). The worker is
// kept for the whole run and runs the steps one after another, going on to a
// queued step without waiting for the caller. Collecting blocks the caller
// until the step is over, with no event loop: a run that must leave the
// window painting runs as a job (NelTrabalho) and collects on its worker. An
// error of a step is raised again when that step is collected.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class TPassoAdiante {
 public:
  TPassoAdiante();
  // Waits for the steps not yet run to end (their errors are dropped), ends the worker.
  ~TPassoAdiante();
  TPassoAdiante(const TPassoAdiante&) = delete;
  TPassoAdiante& operator=(const TPassoAdiante&) = delete;

  // Queues `passo` behind the steps started before.
  void Inicia(std::function<void()> passo);
  // Waits for the oldest step not collected yet; raises its error. Nothing
  // started: returns.
  void Espera();

 private:
  void Trabalha();

  std::mutex FTrava;
  std::condition_variable FMudou;
  std::deque<std::function<void()>> FFila;  // started, not yet run
  std::deque<std::exception_ptr> FFeitos;   // run, not yet collected (null: no error)
  bool FRodando = false, FFim = false;
  std::thread FTrabalhador;
};
