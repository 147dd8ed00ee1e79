// Growth of the translation for Oracle and PostgreSQL with the length of the
// statement: N and 2N date literals, SUBSTRING calls, day differences and
// POSITION calls.
// Prints, for each, the time at 2N divided by the time at N (bound 2.5: each
// pass reads the text a fixed number of times).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QString>
#include <cstdio>
#include <map>
#include <string>

#include "../support/NelRelatorBench.h"
#include "NelTraducao.h"

namespace {

constexpr int kN = 1000;
constexpr double kLimite = 2.5;

// One piece of the statement, the i-th: distinct dates, so no two literals are alike.
using TPedaco = QString (*)(int i);
QString Data(int i) {
  return QStringLiteral("'%1/%2/%3', ")
      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
      .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
      .arg(1900 + i / 336);
}
QString Substring(int i) { return QStringLiteral("SUBSTRING(NOME%1 FROM 1 FOR 10), ").arg(i); }
QString Dias(int i) { return QStringLiteral("UDF_DAYSBETWEEN(P.DT%1, ") + Data(i).chopped(2) + QStringLiteral("), "); }

QString Position(int i) { return QStringLiteral("POSITION('-' IN COD%1), ").arg(i); }

const std::map<std::string, TPedaco> kPedacos = {
    {"datas", Data}, {"substring", Substring}, {"dias", Dias}, {"position", Position}};

QString Instrucao(TPedaco pedaco, int n) {
  QString sql = QStringLiteral("SELECT ");
  for (int i = 0; i < n; ++i) sql += pedaco(i);
  return sql + QStringLiteral("1 FROM PEDIDO P\r\n");
}

void BM_Traduz(benchmark::State& estado, std::string tipo, QString driver, int n) {
  const QString sql = Instrucao(kPedacos.at(tipo), n);
  for (auto _ : estado) benchmark::DoNotOptimize(TraduzDialeto(sql, driver));
}

std::string Nome(const std::string& tipo, const char* driver, int n) {
  return tipo + "/" + driver + "/" + std::to_string(n);
}

}  // namespace

int main(int argc, char** argv) {
  // The texts reuse the heap: fresh pages from the kernel, touched for the
  // first time, would weigh on the larger size alone.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  for (int repeticao = 0; repeticao < 9; ++repeticao)
    for (const auto& [tipo, pedaco] : kPedacos)
      for (const char* driver : {"Ora", "PG"})
        for (const int n : {kN, 2 * kN})
          benchmark::RegisterBenchmark(Nome(tipo, driver, n).c_str(), BM_Traduz, tipo, QString::fromLatin1(driver), n)
              ->Unit(benchmark::kMillisecond)
              ->MinTime(0.1);
  benchmark::Initialize(&argc, argv);
  TRelatorBench relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  benchmark::Shutdown();
  std::printf("\nTraducao: tempo com %d pedacos / tempo com %d (limite %.1f)\n", 2 * kN, kN, kLimite);
  bool ok = true;
  for (const auto& [tipo, pedaco] : kPedacos) {
    for (const char* driver : {"Ora", "PG"}) {
      const double razao = relator.Cpu[Nome(tipo, driver, 2 * kN)] / relator.Cpu[Nome(tipo, driver, kN)];
      ok = ok && razao <= kLimite;
      std::printf("  %-10s %-4s %6.2f  %s\n", tipo.c_str(), driver, razao, razao <= kLimite ? "OK" : "FALHA");
    }
  }
  return ok ? 0 : 1;
}
