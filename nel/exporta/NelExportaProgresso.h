#pragma once
// The progress of an export's row loop, reported every few rows so that a
// window can move a progress bar and keep painting while a long export runs.
#include <functional>

using TNelProgresso = std::function<void(int feitas, int total)>;

inline void AvancaProgresso(const TNelProgresso& progresso, int feitas, int total) {
  // Coarse enough to cost nothing against writing a row.
  constexpr int kPasso = 500;
  if (progresso && (feitas % kPasso == 0 || feitas == total)) progresso(feitas, total);
}
