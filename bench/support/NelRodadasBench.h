#pragma once
// The verdict of a benchmark measured in rounds (each round runs the baseline
// and the product back to back, so both see the same load of a shared
// machine): the median ratio of the rounds with its spread, and OK or FALHA
// against the bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The rounds of one benchmark function: each runs the baseline, then the
// product (each returning milliseconds, or -1 when it failed), and keeps the
// ratio; both figures are shown as counters.
inline void MedeRodadas(benchmark::State& state, std::vector<double>& razoes, const std::function<double()>& base,
                        const std::function<double()>& produto, const char* contadorProduto) {
  for (auto _ : state) {
    const double b = base();
    const double p = produto();
    if (b <= 0 || p <= 0) {
      state.SkipWithError("a request failed");
      break;
    }
    razoes.push_back(p / b);
    state.counters["curl_ms"] = b;
    state.counters[contadorProduto] = p;
  }
}

// The rounds of a benchmark function that also keeps both sides' times (for
// the round trips a slower link adds).
struct TMedidasRodadas {
  std::vector<double> Razoes, Base, Produto;
};

inline void MedeRodadas(benchmark::State& state, TMedidasRodadas& medidas, const std::function<double()>& base,
                        const std::function<double()>& produto, const char* contadorProduto) {
  MedeRodadas(
      state, medidas.Razoes,
      [&] {
        const double ms = base();
        if (ms > 0) medidas.Base.push_back(ms);
        return ms;
      },
      [&] {
        const double ms = produto();
        if (ms > 0) medidas.Produto.push_back(ms);
        return ms;
      },
      contadorProduto);
}

inline double Mediana(std::vector<double> valores) {
  if (valores.empty()) return 0;
  std::sort(valores.begin(), valores.end());
  return valores[valores.size() / 2];
}

inline void RelataRodadas(const std::string& texto, std::vector<double> razoes, double limite) {
  if (razoes.empty()) {
    std::printf("%s: sem medida (limite %.2f) FALHA\n", texto.c_str(), limite);
    return;
  }
  std::string cada;  // in the order run: a first round apart from the others shows here
  for (const double r : razoes) cada += (cada.empty() ? "" : " ") + std::to_string(r).substr(0, 4);
  std::sort(razoes.begin(), razoes.end());
  const double mediana = razoes[razoes.size() / 2];
  std::printf("%s, mediana de %zu rodadas %.2f (de %.2f a %.2f; rodadas %s) (limite %.2f) %s\n", texto.c_str(),
              razoes.size(), mediana, razoes.front(), razoes.back(), cada.c_str(), limite,
              mediana <= limite ? "OK" : "FALHA");
}
