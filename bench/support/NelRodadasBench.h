#pragma once
// The verdict of a benchmark measured in rounds (each round runs the baseline
// and the product back to back, so both see the same load of a shared
// machine): the median ratio of the rounds with its spread, and OK or FALHA
// against the bound.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline void RelataRodadas(const std::string& texto, std::vector<double> razoes, double limite) {
  if (razoes.empty()) {
    std::printf("%s: sem medida (limite %.1f) FALHA\n", texto.c_str(), limite);
    return;
  }
  std::sort(razoes.begin(), razoes.end());
  const double mediana = razoes[razoes.size() / 2];
  std::printf("%s, mediana de %zu rodadas %.2f (de %.2f a %.2f) (limite %.1f) %s\n", texto.c_str(), razoes.size(),
              mediana, razoes.front(), razoes.back(), limite, mediana <= limite ? "OK" : "FALHA");
}
