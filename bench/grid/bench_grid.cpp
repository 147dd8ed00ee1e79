// Grid speed, printed as ratios measured in one run:
// - showing a record set (model set and first paint): 100k rows cost at most 1.5x 10k rows;
// - scrolling one page costs the same at both sizes (at most 1.5x);
// - a check-all pass over 100k rows stays within 3x a plain loop setting the same field.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <map>
#include <memory>

#include "NelDBGrid.h"
#include "NelNumerosC.h"
#include "NelRecordSet.h"

namespace {
std::unique_ptr<TNelRecordSet> NovoRecordSet(int linhas) {
  auto rs = std::make_unique<TNelClientDataSet>();
  rs->FieldDefs().Add("NUMERO", ftInteger);
  rs->FieldDefs().Add("CLIENTE", ftString, 40);
  rs->FieldDefs().Add("SEL", ftString, 1);
  rs->FieldDefs().Add("EMISSAO", ftDate);
  rs->FieldDefs().Add("VALOR", ftFloat);
  rs->CreateDataSet();
  rs->DisableControls();
  for (int i = 0; i < linhas; ++i) {
    rs->Append();
    rs->FieldByName("NUMERO").SetAsInteger(i + 1);
    rs->FieldByName("CLIENTE").SetAsString(QStringLiteral("CLIENTE %1 LTDA").arg(i % 977));
    rs->FieldByName("SEL").SetAsString(QStringLiteral("N"));
    rs->FieldByName("EMISSAO").SetAsDate(QDate(2026, 1, 1).addDays(i % 365));
    rs->FieldByName("VALOR").SetAsFloat((i % 1000) * 1.25);
    rs->Post();
  }
  rs->EnableControls();
  rs->First();
  return rs;
}

TNelRecordSet& Dados(int linhas) {
  static std::map<int, std::unique_ptr<TNelRecordSet>> cache;
  auto& rs = cache[linhas];
  if (!rs) rs = NovoRecordSet(linhas);
  return *rs;
}

struct TJanela {
  QWidget janela;
  TNelDBGrid* grid;
  TJanela() {
    janela.resize(900, 600);
    auto* layout = new QVBoxLayout(&janela);
    grid = new TNelDBGrid;
    layout->addWidget(grid);
    grid->SetZebrado(true);
    grid->SetZeb_Cor1(Qt::white);
    grid->SetZeb_Cor2(QColor(240, 240, 240));
    janela.show();
  }
  void Configura() {
    if (TNelColumn* c = grid->GetColumn("SEL")) {
      c->SetCheckBox(true);
      c->SetValueChecked("S");
      c->SetValueUnChecked("N");
    }
  }
};

void Mostra(benchmark::State& state) {
  TNelRecordSet& rs = Dados(static_cast<int>(state.range(0)));
  TJanela j;
  for (auto _ : state) {
    j.grid->SetDataSet(nullptr);
    j.grid->SetDataSet(&rs);
    // grab() paints the grid for certain (titles, indicator and cells), shown or not.
    benchmark::DoNotOptimize(j.grid->grab());
  }
}

void RolaPagina(benchmark::State& state) {
  TNelRecordSet& rs = Dados(static_cast<int>(state.range(0)));
  TJanela j;
  j.grid->SetDataSet(&rs);
  j.Configura();
  QScrollBar* barra = j.grid->verticalScrollBar();
  // Pages in the middle of the set, where both sizes have rows above and below.
  const int inicio = barra->maximum() / 2;
  barra->setValue(inicio);
  for (auto _ : state) {
    barra->setValue(barra->value() + barra->pageStep());
    if (barra->value() >= barra->maximum()) barra->setValue(inicio);
    benchmark::DoNotOptimize(j.grid->viewport()->grab());
  }
}

void MarcaTodos(benchmark::State& state) {
  TNelRecordSet& rs = Dados(static_cast<int>(state.range(0)));
  TJanela j;
  j.grid->SetDataSet(&rs);
  j.Configura();
  QHeaderView* h = j.grid->horizontalHeader();
  const int c = j.grid->GetColumn("SEL")->Index();
  const QPoint titulo(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
  for (auto _ : state) QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
}

void LacoSimples(benchmark::State& state) {
  TNelRecordSet& rs = Dados(static_cast<int>(state.range(0)));
  bool marca = false;
  for (auto _ : state) {
    marca = !marca;
    const QString valor = marca ? QStringLiteral("S") : QStringLiteral("N");
    TNelField& f = rs.FieldByName("SEL");
    rs.First();
    while (!rs.Eof()) {
      rs.Edit();
      f.SetAsString(valor);
      rs.Post();
      rs.Next();
    }
  }
}

BENCHMARK(Mostra)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RolaPagina)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MarcaTodos)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LacoSimples)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so the ratios come from this one run.
class TRelator : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Tempos;
  std::map<std::string, double> TemposCpu;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.iterations > 0) {
        Tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        TemposCpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The bound is judged on CPU time: on a shared machine the wall clock also counts other people's work.
void Razao(const TRelator& rel, const char* nome, const std::string& a, const std::string& b, double limite) {
  const auto ia = rel.TemposCpu.find(a), ib = rel.TemposCpu.find(b);
  if (ia == rel.TemposCpu.end() || ib == rel.TemposCpu.end() || ib->second <= 0) return;
  const double r = ia->second / ib->second;
  const double real = rel.Tempos.at(a) / rel.Tempos.at(b);
  std::printf("%-52s %6.2fx CPU, %6.2fx real (limite %.1fx) %s\n", nome, r, real, limite,
              r <= limite ? "ok" : "ACIMA DO LIMITE");
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TComNumerosC<QApplication> app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRelator rel;
  benchmark::RunSpecifiedBenchmarks(&rel);
  std::printf("\n");
  Razao(rel, "mostrar 100k / 10k linhas (modelo + primeira pintura)", "Mostra/100000", "Mostra/10000", 1.5);
  Razao(rel, "rolar uma pagina 100k / 10k linhas", "RolaPagina/100000", "RolaPagina/10000", 1.5);
  Razao(rel, "marcar todos 100k / laco simples 100k", "MarcaTodos/100000", "LacoSimples/100000", 3.0);
  benchmark::Shutdown();
  return 0;
}
