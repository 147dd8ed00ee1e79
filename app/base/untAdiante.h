#pragma once
// A step started now on a worker thread and collected later, so the caller
// does other work while it runs (the next upload travels while the last one's
// status is committed). One step at a time; the worker is kept for the whole
// run. Collecting waits as RodaEmFundo does: the main thread keeps serving its
// events. An error of the step is raised again when it is collected.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class QEventLoop;

class TPassoAdiante {
 public:
  TPassoAdiante();
  // Waits for a step still running (its error is dropped), ends the worker.
  ~TPassoAdiante();
  TPassoAdiante(const TPassoAdiante&) = delete;
  TPassoAdiante& operator=(const TPassoAdiante&) = delete;

  // Starts `passo`; the step before must have been collected.
  void Inicia(std::function<void()> passo);
  // Waits for the step started last; raises its error. Nothing to wait for: returns.
  void Espera();

 private:
  void Trabalha();

  std::mutex FTrava;
  std::condition_variable FMudou;
  std::function<void()> FPasso;
  std::exception_ptr FErro;
  bool FEmCurso = false, FFim = false;
  QEventLoop* FEspera = nullptr;  // the main thread's wait, ended when the step is over
  std::thread FTrabalhador;
};
