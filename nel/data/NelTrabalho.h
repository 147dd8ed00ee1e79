#pragma once
// One long run (a transmission, an upload, an export) as a job: its body runs
// on a worker thread while the thread that started it goes on with its own
// work. The body reports progress and asks whether a stop was requested
// through its control; the progress reaches the starter's thread in order,
// coalesced (runs of positions become the last one; no text is dropped), and
// the worker never waits for it to be shown. A question the body asks the
// operator (MessageDlg, Dialogos()) is asked on the starter's thread while the
// body waits for the answer, so engine code runs unchanged on the worker.
// The body's error is handed back to the starter.
//
// The job never runs an event loop of its own. The starter either keeps its
// own loop running (the window's wait, TJanelaOcupada::Espera, until
// Terminou) or calls Espera, which blocks and serves the body's progress and
// questions on the way (the command line, which runs no loop).
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "NelProgresso.h"

// What a job's body works through, on its worker.
class TNelControle : public INelProgresso {
 public:
  // Whether a stop was requested: the body ends at its next safe point
  // (between two documents or files, never between a booking and its status).
  virtual bool ParadaPedida() const = 0;
  // Runs `chamada` on the thread that started the job and returns once it
  // ran there; an error of the call is raised again here.
  virtual void NaThreadInicial(const std::function<void()>& chamada) = 0;
};

// The control of the job whose body runs on this thread (none: not a job's worker).
TNelControle* ControleDaThread();
// Whether the job whose body runs on this thread was asked to stop (engine
// code checks it at its safe points without taking a control as a parameter).
inline bool ParadaPedidaNaThread() {
  const TNelControle* controle = ControleDaThread();
  return controle && controle->ParadaPedida();
}

class TNelTrabalho : public QObject {
  Q_OBJECT
 public:
  using TCorpo = std::function<void(TNelControle& controle)>;

  // `progresso` (none: the progress goes nowhere) is told on the starter's thread.
  explicit TNelTrabalho(TCorpo corpo, INelProgresso* progresso = nullptr);
  // A body still running is asked to stop and waited for, its questions served.
  ~TNelTrabalho() override;
  TNelTrabalho(const TNelTrabalho&) = delete;
  TNelTrabalho& operator=(const TNelTrabalho&) = delete;

  // Starts the body on its worker and returns at once. Called on the thread
  // the job belongs to (its starter), once.
  void Inicia();
  // Asks the body to stop at its next safe point. Any thread.
  void PedeParada() { FParada = true; }
  bool ParadaPedida() const { return FParada; }
  // The body's end was handed to the starter (Terminou was emitted).
  bool Terminado() const { return FTerminado; }
  // Blocks until the body's end is handed over, telling its progress and
  // asking its questions on this thread meanwhile. Starts it when it was not.
  void Espera();
  // After the end: the body's error, or null.
  std::exception_ptr Erro() const { return FErro; }
  // After the end: raises the body's error again, if any.
  void RelancaErro() const;

 signals:
  // On the starter's thread, after every progress of the body was told.
  void Terminou();

 private:
  class TControle;
  struct TAviso {
    enum TTipo { Texto, Maximo, Posicao } Tipo;
    QString Valor;
    int Numero = 0;
  };

  // Worker side, under FTrava.
  void Avisa();
  void Acrescenta(TAviso aviso);
  void Corre();
  // Starter side: what the body left since the last turn; true when its end was among it.
  bool Atende(std::unique_lock<std::mutex>& trava);
  void Entrega();
  void Conclui();

  TCorpo FCorpo;
  INelProgresso* FProgresso;
  std::atomic<bool> FParada{false};
  bool FIniciado = false, FTerminado = false;
  std::exception_ptr FErro;

  std::mutex FTrava;
  std::condition_variable FMudou;
  std::vector<TAviso> FAvisos;                      // told by the body, not yet by the starter
  const std::function<void()>* FChamada = nullptr;  // waiting for the starter
  bool FChamadaFeita = false;
  std::exception_ptr FErroChamada;
  bool FFim = false;              // the body ended
  std::exception_ptr FErroCorpo;  // its error, until handed over
  bool FEntregaPostada = false;   // a delivery is queued to the starter's thread
  int FUltimoMaximo = -1;         // worker only: a maximum told again is not queued
  std::thread FTrabalhador;
};

// The command line's way: `corpo` as a job, waited for here without an event
// loop (its progress told and its questions asked on this thread); answers
// what the body returned, or raises its error again.
template <typename F>
auto RodaTrabalho(F corpo, INelProgresso* progresso = nullptr) -> std::invoke_result_t<F&, TNelControle&> {
  using R = std::invoke_result_t<F&, TNelControle&>;
  if constexpr (std::is_void_v<R>) {
    TNelTrabalho trabalho([&corpo](TNelControle& c) { corpo(c); }, progresso);
    trabalho.Espera();
    trabalho.RelancaErro();
  } else {
    std::optional<R> resultado;
    TNelTrabalho trabalho([&](TNelControle& c) { resultado.emplace(corpo(c)); }, progresso);
    trabalho.Espera();
    trabalho.RelancaErro();
    return std::move(*resultado);
  }
}
