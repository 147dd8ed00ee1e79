#pragma once
// The clock seam: "now" for log file names, file names and movement dates.
#include <QDateTime>
#include <functional>

QDateTime Agora();
// Replaces the clock (tests); an empty function restores the system clock.
void DefineRelogio(std::function<QDateTime()> relogio);
