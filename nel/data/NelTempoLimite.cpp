/*
 * Cancels statements that outlive their time limit. A TNelGuardaTempo registers its connection and
 * limit with the process-wide TVigia and removes the entry when destroyed; TVigia's thread marks
 * an overdue entry and cancels its connection. Expirou reads that mark, so it must be asked while
 * the guard is alive. FMutex protects the entries shared by the threads.
 */
#include "NelTempoLimite.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

TNelLimitesExecucao& LimitesExecucao() {
  static TNelLimitesExecucao limites;
  return limites;
}

QString MensagemTempoEsgotado(quint32 limiteMs, const QString& driver) {
  return QStringLiteral("[%1] timeout expired: o comando excedeu o tempo limite de %2 ms e foi cancelado.")
      .arg(driver)
      .arg(limiteMs);
}

namespace {
using Relogio = std::chrono::steady_clock;

// One thread for the whole process, asleep until the nearest deadline.
class TVigia {
 public:
  static TVigia& Instancia() {
    static TVigia vigia;
    return vigia;
  }

  quint64 Registra(TNelConexaoDriver* conexao, quint32 limiteMs) {
    std::lock_guard trava(FMutex);
    // The thread starts with the first registration, so a process that sets no limit has none.
    if (!FThread.joinable()) FThread = std::thread([this] { Executa(); });
    // Ids start at 1, which leaves 0 to mean that a guard registered nothing.
    const quint64 id = ++FProximo;
    FGuardas[id] = {conexao, Relogio::now() + std::chrono::milliseconds(limiteMs), false};
    // The new deadline may be nearer than the one being slept towards, as with a 30 s limit set
    // during a 60 s wait.
    FSinal.notify_all();
    return id;
  }

  void Remove(quint64 id) {
    std::lock_guard trava(FMutex);
    FGuardas.erase(id);
  }

  bool Expirou(quint64 id) {
    std::lock_guard trava(FMutex);
    auto it = FGuardas.find(id);
    return it != FGuardas.end() && it->second.Expirou;
  }

  ~TVigia() {
    {
      std::lock_guard trava(FMutex);
      FFim = true;
      FSinal.notify_all();
    }
    if (FThread.joinable()) FThread.join();
  }

 private:
  struct TGuarda {
    TNelConexaoDriver* Conexao;
    Relogio::time_point Prazo;
    bool Expirou;
  };

  void Executa() {
    std::unique_lock trava(FMutex);
    while (!FFim) {
      auto proximo = Relogio::time_point::max();
      const auto agora = Relogio::now();
      for (auto& [id, g] : FGuardas) {
        // An expired entry stays until its guard removes it, so that Expirou can answer; skipping
        // it keeps the cancellation to one.
        if (g.Expirou) continue;
        if (g.Prazo <= agora) {
          // Cancelled under the lock: the statement is still registered, so
          // it is still the one running (the guard is removed only after it returns).
          g.Expirou = true;
          g.Conexao->Cancela();
        } else if (g.Prazo < proximo) {
          proximo = g.Prazo;
        }
      }
      if (proximo == Relogio::time_point::max())
        FSinal.wait(trava);
      else
        FSinal.wait_until(trava, proximo);
    }
  }

  std::mutex FMutex;
  std::condition_variable FSinal;
  std::map<quint64, TGuarda> FGuardas;
  quint64 FProximo = 0;
  bool FFim = false;
  std::thread FThread;
};
}  // namespace

TNelGuardaTempo::TNelGuardaTempo(TNelConexaoDriver* conexao, quint32 limiteMs) {
  if (conexao && limiteMs != 0 && limiteMs != CSemLimite) FId = TVigia::Instancia().Registra(conexao, limiteMs);
}

TNelGuardaTempo::~TNelGuardaTempo() {
  if (FId) TVigia::Instancia().Remove(FId);
}

bool TNelGuardaTempo::Expirou() const { return FId && TVigia::Instancia().Expirou(FId); }
