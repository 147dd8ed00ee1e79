// Record set benchmarks, each printed as a ratio measured in this run:
//  1. the after-scroll pattern (filter the items to one order, walk them)
//     over all orders: cost at 10x the rows / cost at 1x, bound 10;
//  2. Locate inside a loop that appends (gathering loops): 100k / 10k, bound 12;
//  3. sorting 100k rows by two fields, one descending, against
//     std::stable_sort of the same values: bound 3;
//  4. memory of 100k rows of 20 fields against the bytes of their values: bound 3.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "NelRecordSet.h"

namespace {
// Name -> CPU seconds per iteration, the least of the repetitions: on a
// machine shared with other work the CPU time of this process, at its best,
// is the steadiest figure.
std::map<std::string, double> gTempos;

class TColetor : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Repetitions report each run and then their aggregates ("_mean"...).
      std::string nome = r.benchmark_name();
      if (r.iterations <= 0 || nome.find("_mean") != std::string::npos || nome.find("_median") != std::string::npos ||
          nome.find("_stddev") != std::string::npos || nome.find("_cv") != std::string::npos)
        continue;
      nome = nome.substr(0, nome.find("/min_time"));
      const double t = r.cpu_accumulated_time / static_cast<double>(r.iterations);
      auto [it, novo] = gTempos.emplace(nome, t);
      if (!novo) it->second = std::min(it->second, t);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// ---------------------------------------------------------------- 1. after-scroll

struct TPedidosItens {
  TNelClientDataSet Pedidos, Itens;
};

std::unique_ptr<TPedidosItens> MontaPedidosItens(int itens) {
  auto d = std::make_unique<TPedidosItens>();
  d->Pedidos.FieldDefs().Add("NUMERO", ftString, 15);
  d->Pedidos.CreateDataSet();
  d->Itens.FieldDefs().Add("CODIGO", ftString, 15);
  d->Itens.FieldDefs().Add("QTDE", ftFloat);
  d->Itens.FieldDefs().Add("PESO", ftFloat);
  d->Itens.FieldDefs().Add("NUMERO", ftString, 15);
  d->Itens.CreateDataSet();
  const int pedidos = itens / 10;
  for (int p = 0; p < pedidos; ++p) {
    d->Pedidos.Append();
    d->Pedidos.FieldByName("NUMERO").SetAsString(QString::number(100000 + p));
    d->Pedidos.Post();
  }
  // Items arrive grouped by order, as the screens fill them from a query
  // ordered by the order number.
  QRandomGenerator g(1);
  for (int i = 0; i < itens; ++i) {
    d->Itens.Append();
    d->Itens.FieldByName("CODIGO").SetAsString(QString::number(g.bounded(5000)));
    d->Itens.FieldByName("QTDE").SetAsFloat(g.bounded(100));
    d->Itens.FieldByName("PESO").SetAsFloat(1.5);
    d->Itens.FieldByName("NUMERO").SetAsString(QString::number(100000 + i / 10));
    d->Itens.Post();
  }
  return d;
}

void BM_AfterScroll(benchmark::State& estado) {
  static std::map<int64_t, std::unique_ptr<TPedidosItens>> montados;  // built once per size
  auto& d = montados[estado.range(0)];
  if (!d) d = MontaPedidosItens(static_cast<int>(estado.range(0)));
  TNelRecordSet& itens = d->Itens;
  d->Pedidos.AfterScroll = [&itens](TNelRecordSet& p) {
    itens.SetFiltered(false);
    itens.SetFilter("NUMERO = '" + p.FieldByName("NUMERO").AsString() + "'");
    itens.SetFiltered(true);
  };
  TNelField& qtde = itens.FieldByName("QTDE");
  d->Pedidos.First();  // the first filter builds the hash index once, outside the timing
  for (auto _ : estado) {
    double total = 0;
    for (d->Pedidos.First(); !d->Pedidos.Eof(); d->Pedidos.Next())
      for (itens.First(); !itens.Eof(); itens.Next()) total += qtde.AsFloat();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_AfterScroll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

// ---------------------------------------------------------------- 2. Locate while appending

void BM_LocateAcrescentando(benchmark::State& estado) {
  const int linhas = static_cast<int>(estado.range(0));
  for (auto _ : estado) {
    TNelClientDataSet itens;
    itens.FieldDefs().Add("NOTAFISCAL", ftString, 9);
    itens.FieldDefs().Add("CREDOR", ftString, 5);
    itens.FieldDefs().Add("SERIE", ftString, 3);
    itens.FieldDefs().Add("CODIGO", ftString, 15);
    itens.FieldDefs().Add("QTDE", ftFloat);
    itens.CreateDataSet();
    for (int i = 0; i < linhas; ++i) {
      // Every key comes twice: one append, one edit of the row found.
      const int k = i / 2;
      const QVariantList chave{QString::number(k / 7), QString::number(k % 7), QStringLiteral("1"), QString::number(k)};
      if (itens.Locate("NOTAFISCAL;CREDOR;SERIE;CODIGO", chave)) {
        itens.Edit();
        itens.FieldByName("QTDE").SetAsFloat(itens.FieldByName("QTDE").AsFloat() + 1);
      } else {
        itens.Append();
        itens.FieldByName("NOTAFISCAL").SetAsString(chave[0].toString());
        itens.FieldByName("CREDOR").SetAsString(chave[1].toString());
        itens.FieldByName("SERIE").SetAsString(chave[2].toString());
        itens.FieldByName("CODIGO").SetAsString(chave[3].toString());
        itens.FieldByName("QTDE").SetAsFloat(1);
      }
      itens.Post();
    }
    benchmark::DoNotOptimize(itens.RecordCount());
  }
}
BENCHMARK(BM_LocateAcrescentando)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

// ---------------------------------------------------------------- 3. sorting

struct TPar {
  QString Nome;
  double Valor;
};
const int kOrdenacao = 100000;

std::vector<TPar> ValoresOrdenacao() {
  std::vector<TPar> v;
  QRandomGenerator g(3);
  for (int i = 0; i < kOrdenacao; ++i)
    v.push_back({QStringLiteral("CLIENTE %1 LTDA").arg(g.bounded(2000)), static_cast<double>(g.bounded(100000)) / 100});
  return v;
}

void BM_OrdenaRecordSet(benchmark::State& estado) {
  TNelClientDataSet rs;
  rs.FieldDefs().Add("NOME", ftString, 80);
  rs.FieldDefs().Add("VALOR", ftFloat);
  rs.CreateDataSet();
  for (const TPar& p : ValoresOrdenacao()) {
    rs.Append();
    rs.FieldByName("NOME").SetAsString(p.Nome);
    rs.FieldByName("VALOR").SetAsFloat(p.Valor);
    rs.Post();
  }
  for (auto _ : estado) {
    rs.SetIndexFieldNames("NOME;VALOR DESC");
    benchmark::DoNotOptimize(rs.RecordCount());
    estado.PauseTiming();
    rs.SetIndexFieldNames("");
    estado.ResumeTiming();
  }
}
BENCHMARK(BM_OrdenaRecordSet)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);

void BM_OrdenaStableSort(benchmark::State& estado) {
  const std::vector<TPar> original = ValoresOrdenacao();
  for (auto _ : estado) {
    std::vector<TPar> v = original;
    std::stable_sort(v.begin(), v.end(), [](const TPar& a, const TPar& b) {
      const int r = QString::compare(a.Nome, b.Nome);
      return r != 0 ? r < 0 : a.Valor > b.Valor;
    });
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_OrdenaStableSort)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);

// ---------------------------------------------------------------- 4. memory

// 100k rows shaped like the order set of the warehouse page: 20 fields.
struct TMemoria {
  double Usados = 0;
  double Valores = 0;
};

TMemoria MedeMemoria() {
  struct TDef {
    const char* Nome;
    TNelFieldType Tipo;
    int Tamanho;
    int Comprimento;  // characters actually written (strings)
  };
  const TDef defs[] = {{"SELECIONAR", ftString, 1, 1},   {"STATUS", ftString, 15, 8},    {"NOTA", ftString, 7, 6},
                       {"SERIE", ftString, 3, 1},        {"DT_EMISSAO", ftDate, 0, 0},   {"ENTREGA", ftDate, 0, 0},
                       {"VALOR", ftFloat, 0, 0},         {"NUMERO", ftString, 12, 6},    {"CODCLI", ftString, 5, 5},
                       {"NOME_CLI", ftString, 80, 30},   {"CNPJ", ftString, 18, 18},     {"CEP", ftString, 8, 8},
                       {"COD_EST", ftString, 2, 2},      {"NOME_CID", ftString, 50, 12}, {"BAIRRO", ftString, 35, 12},
                       {"ENDERECO", ftString, 50, 25},   {"NUM_END", ftString, 15, 4},   {"VOLUMES", ftInteger, 0, 0},
                       {"NOME_TRANS", ftString, 80, 20}, {"REJEICAO", ftString, 100, 10}};
  const int linhas = 100000;
  malloc_trim(0);
  const size_t antes = mallinfo2().uordblks;
  auto rs = std::make_unique<TNelClientDataSet>();
  for (const TDef& d : defs) rs->FieldDefs().Add(d.Nome, d.Tipo, d.Tamanho);
  rs->CreateDataSet();
  double valores = 0;
  for (int i = 0; i < linhas; ++i) {
    rs->Append();
    for (int c = 0; c < 20; ++c) {
      TNelField& f = rs->Fields()[c];
      switch (defs[c].Tipo) {
        case ftString: {
          QString s = QString::number(i * 31 + c).rightJustified(defs[c].Comprimento, QLatin1Char('A'));
          s.truncate(defs[c].Comprimento);
          f.SetAsString(s);
          valores += s.size();  // one byte per character, as the partner files carry them
          break;
        }
        case ftDate:
          f.SetAsDate(QDate(2021, 1, 1).addDays(i % 365)), valores += 4;
          break;
        case ftFloat:
          f.SetAsFloat(i * 1.25), valores += 8;
          break;
        default:
          f.SetAsInteger(i), valores += 4;
          break;
      }
    }
    rs->Post();
  }
  const size_t depois = mallinfo2().uordblks;
  TMemoria m{static_cast<double>(depois - antes), valores};
  benchmark::DoNotOptimize(rs->RecordCount());
  return m;
}

double Tempo(const std::string& nome) {
  auto it = gTempos.find(nome);
  if (it == gTempos.end()) {
    std::fprintf(stderr, "no timing for %s\n", nome.c_str());
    return 0;
  }
  return it->second;
}

// "About" bounds allow a tenth more: the growth figures also carry the
// memory hierarchy (a 10x larger set no longer sits in the caches).
void Figura(const char* titulo, double razao, double limite, bool aproximado = false) {
  const double aceito = aproximado ? limite * 1.1 : limite;
  std::printf("%-58s ratio %6.2f  (bound %s%.0f)  %s\n", titulo, razao, aproximado ? "about " : "", limite,
              razao <= aceito ? "OK" : "OVER");
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TColetor coletor;
  benchmark::RunSpecifiedBenchmarks(&coletor);
  const TMemoria m = MedeMemoria();
  std::printf("\nRecord set figures (measured in this run):\n");
  Figura("after-scroll walk of all orders, 1M / 100k item rows",
         Tempo("BM_AfterScroll/1000000") / Tempo("BM_AfterScroll/100000"), 10, true);
  Figura("Locate while appending, 100k / 10k rows",
         Tempo("BM_LocateAcrescentando/100000") / Tempo("BM_LocateAcrescentando/10000"), 12, true);
  Figura("sort 100k rows (NOME;VALOR DESC) / std::stable_sort",
         Tempo("BM_OrdenaRecordSet") / Tempo("BM_OrdenaStableSort"), 3);
  std::printf("memory of 100k rows x 20 fields: %.1f MB for %.1f MB of values\n", m.Usados / 1e6, m.Valores / 1e6);
  Figura("memory / bytes of the values", m.Usados / m.Valores, 3);
  benchmark::Shutdown();
  return 0;
}
