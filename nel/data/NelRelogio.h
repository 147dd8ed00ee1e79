#pragma once
// The clock seam: "now" for log file names, file names and movement dates,
// the pause before a statement is tried again, and checks scheduled for later
// on the user-interface thread.
#include <QDateTime>
#include <chrono>
#include <functional>

QDateTime Agora();
// Replaces the clock (tests); an empty function restores the system clock.
void DefineRelogio(std::function<QDateTime()> relogio);

// Waits `tempo` (the calling thread sleeps).
void Espera(std::chrono::milliseconds tempo);
// Replaces the pause (tests record it instead of sleeping); an empty function
// restores real sleeping.
void DefineEspera(std::function<void(std::chrono::milliseconds)> espera);

class QObject;
// Runs `acao` on the calling thread's event loop after `tempo`; nothing runs
// when `contexto` is gone by then.
using TAgenda = std::function<void(std::chrono::milliseconds tempo, QObject* contexto, std::function<void()> acao)>;
void Agenda(std::chrono::milliseconds tempo, QObject* contexto, std::function<void()> acao);
// Replaces the scheduling (tests hold the checks and run them themselves); an
// empty function restores the timer.
void DefineAgenda(TAgenda agenda);
