#include "untEmFundo.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

void RodaEmFundo(const std::function<void()>& passo) {
  std::exception_ptr erro;
  QEventLoop espera;
  std::unique_ptr<QThread> trabalho(QThread::create([&] {
    try {
      passo();
    } catch (...) {
      erro = std::current_exception();
    }
  }));
  // Queued to this thread: the loop ends even when the step was over before it started.
  QObject::connect(trabalho.get(), &QThread::finished, &espera, &QEventLoop::quit);
  trabalho->start();
  espera.exec();
  trabalho->wait();
  if (erro) std::rethrow_exception(erro);
}
