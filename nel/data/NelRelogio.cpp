/*
 * Reads the clock, pauses and schedules actions through three process-wide hooks. Agora, Espera
 * and Agenda call their hook when one is set and the system otherwise; the Define functions
 * replace it, and an empty function restores the system's behaviour.
 */
#include "NelRelogio.h"

#include <QTimer>
#include <thread>

namespace {
// A local static is built on first use, whatever the order of start-up.
std::function<QDateTime()>& Relogio() {
  static std::function<QDateTime()> relogio;
  return relogio;
}
std::function<void(std::chrono::milliseconds)>& Pausa() {
  static std::function<void(std::chrono::milliseconds)> pausa;
  return pausa;
}
TAgenda& AgendaAtual() {
  static TAgenda agenda;
  return agenda;
}
}  // namespace

QDateTime Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }
void DefineRelogio(std::function<QDateTime()> relogio) { Relogio() = std::move(relogio); }

void Espera(std::chrono::milliseconds tempo) {
  if (Pausa())
    Pausa()(tempo);
  else
    std::this_thread::sleep_for(tempo);
}
void DefineEspera(std::function<void(std::chrono::milliseconds)> espera) { Pausa() = std::move(espera); }

void Agenda(std::chrono::milliseconds tempo, QObject* contexto, std::function<void()> acao) {
  if (AgendaAtual())
    AgendaAtual()(tempo, contexto, std::move(acao));
  else
    QTimer::singleShot(tempo, contexto, std::move(acao));
}
void DefineAgenda(TAgenda agenda) { AgendaAtual() = std::move(agenda); }
