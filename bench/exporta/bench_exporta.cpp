// The text export of 100k rows x 10 fields (saved whole under its name)
// against a bare loop that writes the same bytes with plain buffered writes
// (the display texts joined by ";", in the ANSI code page, through stdio).
// Bound: 1.5x CPU, as the least time of five repetitions each.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

#include "NelEstacao.h"
#include "NelExportaTexto.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"
#include "NelRelatorBench.h"

namespace {
constexpr int kLinhas = 100000;
constexpr double kLimite = 1.5;

TNelClientDataSet& Dados() {
  static TNelClientDataSet rs;
  if (rs.Active()) return rs;
  for (int c = 0; c < 3; ++c) rs.FieldDefs().Add(QStringLiteral("INTEIRO%1").arg(c), ftInteger);
  for (int c = 0; c < 4; ++c) rs.FieldDefs().Add(QStringLiteral("TEXTO%1").arg(c), ftString, 30);
  for (int c = 0; c < 2; ++c) rs.FieldDefs().Add(QStringLiteral("VALOR%1").arg(c), ftFloat);
  rs.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
  rs.CreateDataSet();
  rs.DisableControls();
  for (int r = 0; r < kLinhas; ++r) {
    rs.Append();
    for (int c = 0; c < 3; ++c) rs.Fields()[c].SetAsInteger(r * (c + 1));
    for (int c = 0; c < 4; ++c) rs.Fields()[3 + c].SetAsString(QStringLiteral("Cliente %1 São Paulo").arg(r + c));
    for (int c = 0; c < 2; ++c) rs.Fields()[7 + c].SetAsFloat(r / 7.0 + c);
    rs.Fields()[9].SetAsDate(QDate(2021, 1, 1).addDays(r % 3000));
    rs.Post();
  }
  rs.EnableControls();
  return rs;
}

QTemporaryDir& Pasta() {
  static QTemporaryDir pasta;
  return pasta;
}

void BM_ExportaTXT(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QString arquivo = Pasta().filePath(QStringLiteral("exportado.txt"));
  for (auto _ : estado) GravaArquivo(arquivo, [&](QIODevice& saida) { EscreveTXT(rs, saida); });
}
BENCHMARK(BM_ExportaTXT)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_EscritaSimples(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QByteArray arquivo = Pasta().filePath(QStringLiteral("simples.txt")).toLocal8Bit();
  for (auto _ : estado) {
    std::FILE* f = std::fopen(arquivo.constData(), "wb");
    QString linha;
    for (int c = 0; c < rs.FieldCount(); ++c) linha += rs.Fields()[c].DisplayLabel() + QLatin1Char(';');
    QByteArray bytes = ParaAnsi(linha) + "\r\n";
    std::fwrite(bytes.constData(), 1, bytes.size(), f);
    for (int r = 0; r < kLinhas; ++r) {
      linha.clear();
      for (int c = 0; c < rs.FieldCount(); ++c) linha += rs.TextoExibicao(r, c) + QLatin1Char(';');
      bytes = ParaAnsi(linha) + "\r\n";
      std::fwrite(bytes.constData(), 1, bytes.size(), f);
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_EscritaSimples)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRelatorBench relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  const double razao = relator.Cpu["BM_ExportaTXT"] / relator.Cpu["BM_EscritaSimples"];
  std::printf("\nexportação de texto 100k x 10 / escrita simples dos mesmos bytes: %.2fx (limite %.1fx) %s\n", razao,
              kLimite, razao <= kLimite ? "OK" : "FALHA");
  benchmark::Shutdown();
  return razao <= kLimite ? 0 : 1;
}
