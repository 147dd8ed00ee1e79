#pragma once
// The console reporter of every benchmark that prints a ratio: it keeps, per
// benchmark function, the least CPU and real time per iteration over the
// repetitions, the figures least disturbed by whatever else the machine does.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRelatorBench : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Cpu, Real;
  void ReportRuns(const std::vector<Run>& relatorio) override {
    for (const Run& r : relatorio) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string nome = r.run_name.function_name;
      if (!Cpu.count(nome) || r.GetAdjustedCPUTime() < Cpu[nome]) Cpu[nome] = r.GetAdjustedCPUTime();
      if (!Real.count(nome) || r.GetAdjustedRealTime() < Real[nome]) Real[nome] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(relatorio);
  }
};
