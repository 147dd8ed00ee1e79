/*
 * Runs a body on a worker thread and hands its progress, questions and end to the starter. Worker
 * calls leave their data under FTrava, and Avisa then signals FMudou and queues an Entrega. On the
 * starter's side Entrega or Espera has Atende serve what has gathered, and the one that sees the
 * end calls Conclui, which joins the thread and emits Terminou.
 */
#include "NelTrabalho.h"

#include <QThread>

#include "NelSinaisTermino.h"

namespace {
thread_local TNelControle* tControle = nullptr;
}

TNelControle* ControleDaThread() { return tControle; }

// The body's side of the job: every call lands in the job's shared state.
class TNelTrabalho::TControle : public TNelControle {
 public:
  explicit TControle(TNelTrabalho& trabalho) : FTrabalho(trabalho) {}
  void Texto(const QString& texto) override { FTrabalho.Acrescenta({TAviso::Texto, texto}); }
  void Maximo(int maximo) override { FTrabalho.Acrescenta({TAviso::Maximo, {}, maximo}); }
  void Posicao(int posicao) override { FTrabalho.Acrescenta({TAviso::Posicao, {}, posicao}); }
  // A stop the service was asked for by a signal stops every job of the process.
  bool ParadaPedida() const override { return FTrabalho.FParada || ParadaPorSinal(); }

  void NaThreadInicial(const std::function<void()>& chamada) override {
    TNelTrabalho& t = FTrabalho;
    std::unique_lock trava(t.FTrava);
    // A pointer is enough, because the worker stays blocked here until the starter has run the
    // call.
    t.FChamada = &chamada;
    t.FChamadaFeita = false;
    t.Avisa();
    t.FMudou.wait(trava, [&t] { return t.FChamadaFeita; });
    const std::exception_ptr erro = std::exchange(t.FErroChamada, nullptr);
    trava.unlock();
    if (erro) std::rethrow_exception(erro);
  }

 private:
  TNelTrabalho& FTrabalho;
};

TNelTrabalho::TNelTrabalho(TCorpo corpo, INelProgresso* progresso) : FCorpo(std::move(corpo)), FProgresso(progresso) {}

TNelTrabalho::~TNelTrabalho() {
  if (!FIniciado || FTerminado) return;
  // The worker uses this object's state, so it must end before the members are destroyed.
  PedeParada();
  // Serves the body's questions until it ends; nobody is told any more.
  blockSignals(true);
  FProgresso = nullptr;
  Espera();
}

void TNelTrabalho::Inicia() {
  if (FIniciado) return;
  FIniciado = true;
  FTrabalhador = std::thread([this] { Corre(); });
}

void TNelTrabalho::Corre() {
  TControle controle(*this);
  tControle = &controle;
  std::exception_ptr erro;
  try {
    FCorpo(controle);
  } catch (...) {
    erro = std::current_exception();
  }
  tControle = nullptr;
  // The end is recorded after the body's last notice, so a turn that sees FFim has also taken the
  // remaining notices.
  const std::lock_guard trava(FTrava);
  FFim = true;
  FErroCorpo = erro;
  Avisa();
}

// Replacing only the last queued notice keeps the order: positions 1 and 2, a text, then position
// 3 are told as 2, the text, 3.
void TNelTrabalho::Acrescenta(TAviso aviso) {
  const std::lock_guard trava(FTrava);
  if (aviso.Tipo == TAviso::Maximo) {
    if (aviso.Numero == FUltimoMaximo) return;
    FUltimoMaximo = aviso.Numero;
  }
  // Positions in a row: only the last one matters to a bar.
  if (aviso.Tipo == TAviso::Posicao && !FAvisos.empty() && FAvisos.back().Tipo == TAviso::Posicao)
    FAvisos.back() = std::move(aviso);
  else
    FAvisos.push_back(std::move(aviso));
  Avisa();
}

void TNelTrabalho::Avisa() {
  FMudou.notify_all();
  // One queued delivery takes everything gathered by then. Entrega clears the flag before serving,
  // so later notices queue another.
  if (FEntregaPostada) return;
  FEntregaPostada = true;
  // Runs on the starter's thread when its loop gets to it; a blocked starter
  // (Espera) is woken by the condition instead.
  QMetaObject::invokeMethod(this, &TNelTrabalho::Entrega, Qt::QueuedConnection);
}

// Enters and returns with the lock held, but releases it while progress and the question run, so
// the worker can go on adding notices meanwhile.
bool TNelTrabalho::Atende(std::unique_lock<std::mutex>& trava) {
  std::vector<TAviso> avisos;
  avisos.swap(FAvisos);
  // Taken out at once, so a turn nested inside the question cannot run it again.
  const std::function<void()>* chamada = std::exchange(FChamada, nullptr);
  const bool fim = FFim;
  trava.unlock();
  if (FProgresso)
    for (const TAviso& a : avisos) {
      switch (a.Tipo) {
        case TAviso::Texto:
          FProgresso->Texto(a.Valor);
          break;
        case TAviso::Maximo:
          FProgresso->Maximo(a.Numero);
          break;
        case TAviso::Posicao:
          FProgresso->Posicao(a.Numero);
          break;
      }
    }
  std::exception_ptr erro;
  if (chamada) {
    try {
      (*chamada)();
    } catch (...) {
      // The error is kept for the worker, where NaThreadInicial raises it, instead of escaping on
      // the starter's thread.
      erro = std::current_exception();
    }
  }
  trava.lock();
  if (chamada) {
    FErroChamada = erro;
    FChamadaFeita = true;
    FMudou.notify_all();
  }
  return fim;
}

void TNelTrabalho::Entrega() {
  std::unique_lock trava(FTrava);
  FEntregaPostada = false;
  // A delivery may still be queued after Espera has handed over the end.
  if (FTerminado) return;
  const bool fim = Atende(trava);
  trava.unlock();
  if (fim) Conclui();
}

void TNelTrabalho::Espera() {
  Inicia();
  std::unique_lock trava(FTrava);
  while (!FTerminado) {
    FMudou.wait(trava, [this] { return FTerminado || FFim || FChamada || !FAvisos.empty(); });
    if (FTerminado) break;
    if (Atende(trava)) {
      trava.unlock();
      Conclui();
      return;
    }
  }
}

void TNelTrabalho::Conclui() {
  // Nested turns may both see the end, and joining the thread twice would throw.
  if (FTerminado) return;
  FTrabalhador.join();
  {
    const std::lock_guard trava(FTrava);
    FErro = FErroCorpo;
  }
  // Set before the signal, with FErro already filled, so a slot of Terminou can read both.
  FTerminado = true;
  emit Terminou();
}

void TNelTrabalho::RelancaErro() const {
  if (FErro) std::rethrow_exception(FErro);
}
