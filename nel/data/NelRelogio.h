#pragma once
// The clock seam: "now" for log file names, file names and movement dates,
// and the pause before a statement is tried again.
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
