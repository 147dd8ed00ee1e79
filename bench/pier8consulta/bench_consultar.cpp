// "Consultar" of the Pier8 page (statement, fetch, fold into the order and
// item record sets) on the demo ERP with 20k generated orders of 5 items,
// against the fetch of the same statement through the query alone.
// Prints the ratio (bound 1.5).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "../support/NelRelatorBench.h"
#include "NelDemo.h"
#include "NelDialogos.h"
#include "NelDriversNativos.h"
#include "NelExcecao.h"
#include "NelNumerosC.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "TPier8Pagina.h"
#include "untDMEDI.h"
#include "untInicio.h"

namespace {
TDMEDI* gDados = nullptr;
const TFiltroPier8 kFiltro;  // Todos, Todos, the whole date range

void BM_SoBusca(benchmark::State& estado) {
  TTabelasEmpresa tabelas;
  const TPier8Consulta consulta(kFiltro, [&](const QString& t) { return tabelas.DBLocal(t); });
  for (auto _ : estado) {
    TNelQuery qry;
    qry.SetDatabase(gDados->NelDatabase);
    for (const QString& l : consulta.MontaSQL()) qry.SQL().Add(l);
    qry.Open();
    estado.counters["linhas"] = qry.RecordCount();
    qry.Close();
  }
}

void BM_Consultar(benchmark::State& estado) {
  TPier8Pagina pagina(gDados->NelDatabase);
  for (auto _ : estado) {
    pagina.ConsultaPedidos(kFiltro);
    estado.counters["pedidos"] = pagina.tbPierPed.RecordCount();
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  QTemporaryDir pasta;
  DefinePastaHome(pasta.path());
  qputenv("NELEDI_CHAVE", QFile::encodeName(pasta.filePath("chave")));
  auto dialogos = std::make_shared<TNelDialogosRoteiro>();
  dialogos->Eco = true;
  DefineDialogos(dialogos);
  TDMEDI dados;
  gDados = &dados;
  try {
    TOpcoesDemo opcoes;
    opcoes.Pedidos = 20000;
    CriaBaseDemo(pasta.path(), opcoes);
    if (!dados.ConectaBase(pasta.filePath("EDI.ini"))) return 1;
    TTabelasEmpresa tabelas;
    if (!GaranteCampoStatusEdi(dados.NelDatabase, tabelas)) return 1;
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  for (int i = 0; i < 3; ++i) {
    benchmark::RegisterBenchmark("BM_SoBusca", BM_SoBusca)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_Consultar", BM_Consultar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
  }
  benchmark::Initialize(&argc, argv);
  TRelatorBench relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  benchmark::Shutdown();
  const double razao = relator.Cpu["BM_Consultar"] / relator.Cpu["BM_SoBusca"];
  std::printf("Consultar (20k pedidos x 5 itens) / busca da mesma instrucao: %.2f (limite 1.5) %s\n", razao,
              razao <= 1.5 ? "OK" : "ACIMA");
  return 0;
}
