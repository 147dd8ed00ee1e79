// The order page of the warehouse interchange on the demo ERP with 20k
// generated orders of 5 items, no FTP configured:
// - "Consultar" (statement, fetch, fold into the three record sets, stock
//   quantities) against the bare fetch of the page's main statement (bound 2);
// - its growth: "Consultar" of 20k orders against the same on a demo of 2k
//   (bound 10.5, linear);
// - "Gravar" of 10k selected orders against its floor, a bare all-or-nothing
//   batch writer of the same bytes to as many files with bare system calls
//   (each file under a temporary name, one flush for the batch, renamed into
//   place, the folder flushed) (bound 1.25, wall-clock time, the home folder
//   in memory where /dev/shm exists). For the record, both against writing
//   the same bytes with plain buffered writes (what the all-or-nothing files
//   cost on this file system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "TArmazemPaginas.h"
#include "untDMEDI.h"

namespace {
constexpr int kPedidosGerados = 20000;
constexpr int kPedidosMenor = 2000;  // the demo of the growth's base
constexpr int kPedidosGravados = 10000;

TDMEDI* gDados = nullptr;
TCorpEM* gMotor = nullptr;
TArmazemPaginas* gPaginas = nullptr;
TArmazemPaginas* gPaginasMenor = nullptr;
QList<std::pair<QString, QByteArray>> gArquivos;  // what "Gravar" wrote: name and bytes

void BM_SoBusca(benchmark::State& estado) {
  for (auto _ : estado) {
    TNelQuery qry;
    qry.SetDatabase(gDados->NelDatabase);
    for (const QString& l : gMotor->MontaSQLPedidos(TFiltroPedidos{})) qry.SQL().Add(l);
    qry.Open();
    estado.counters["linhas"] = qry.RecordCount();
    qry.Close();
  }
}

void BM_Consultar(benchmark::State& estado) {
  TNelProgressoMudo progresso;
  for (auto _ : estado) {
    gPaginas->ConsultarPedidos({}, progresso);
    estado.counters["pedidos"] = gPaginas->CDSPedidos.RecordCount();
  }
}

void BM_ConsultarMenor(benchmark::State& estado) {
  TNelProgressoMudo progresso;
  for (auto _ : estado) {
    gPaginasMenor->ConsultarPedidos({}, progresso);
    estado.counters["pedidos"] = gPaginasMenor->CDSPedidos.RecordCount();
  }
}

// The engine of a demo of `pedidos` orders in `pasta`.
std::unique_ptr<TCorpEM> MotorDaDemo(TDMEDI& dados, const QString& pasta, int pedidos) {
  TOpcoesDemo opcoes;
  opcoes.Pedidos = pedidos;
  CriaBaseDemo(pasta, opcoes);
  if (!dados.ConectaBase(pasta + QStringLiteral("/EDI.ini"))) return nullptr;
  auto motor = std::make_unique<TCorpEM>(dados.NelDatabase);
  if (!motor->BuscaDadosINI()) return nullptr;
  motor->CarregaArqLocal();
  motor->CarregaParametros();
  return motor;
}

// Ticks the first orders that can go (not sent, nothing pending for the
// operator's rules, so no question stops any) with the page's events off
// (ticking is not measured).
void MarcaPedidos(int quantos) {
  TNelRecordSet& p = gPaginas->CDSPedidos;
  const auto aposRolar = std::move(p.AfterScroll);
  const auto antesGravar = std::move(p.BeforePost);
  p.AfterScroll = nullptr;
  p.BeforePost = nullptr;
  int marcados = 0;
  for (p.First(); !p.Eof() && marcados < quantos; p.Next()) {
    if (!p.FieldByName("STATUS").AsString().isEmpty() || !p.FieldByName("PENDENCIAS").AsString().isEmpty()) continue;
    p.Edit();
    p.FieldByName("SELECIONAR").SetAsString("S");
    p.Post();
    ++marcados;
  }
  p.AfterScroll = aposRolar;
  p.BeforePost = antesGravar;
}

void BM_Gravar(benchmark::State& estado) {
  MarcaPedidos(kPedidosGravados);  // "Consultar" in between has emptied the marks
  for (auto _ : estado) {
    const TGeracaoArquivos r = gPaginas->GravarPedidos(opPedidos);
    if (r.Erro) estado.SkipWithError("Gravar falhou");
    estado.counters["arquivos"] = r.Arquivos.size();
  }
}

void BM_GravacaoSimples(benchmark::State& estado) {
  const QString pasta = CaminhoNaHome("Simples/");
  QDir().mkpath(pasta);
  for (auto _ : estado) {
    for (const auto& [nome, bytes] : gArquivos) {
      std::FILE* f = std::fopen(QFile::encodeName(pasta + nome).constData(), "wb");
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
      std::fclose(f);
    }
  }
}

void BM_GravacaoAtomica(benchmark::State& estado) {
  const QByteArray pasta = QFile::encodeName(CaminhoNaHome("Atomica/"));
  QDir().mkpath(QFile::decodeName(pasta));
  std::vector<std::pair<QByteArray, QByteArray>> nomes;  // temporary and final
  for (const auto& [nome, bytes] : gArquivos) {
    const QByteArray final = pasta + QFile::encodeName(nome);
    nomes.push_back({final + ".tmp", final});
  }
  for (auto _ : estado) {
    for (qsizetype i = 0; i < gArquivos.size(); ++i) {
      const QByteArray& bytes = gArquivos[i].second;
      const int fd = ::open(nomes[i].first.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) estado.SkipWithError("write");
      ::close(fd);
    }
    const int dir = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(dir);
    for (const auto& [temporario, final] : nomes) ::rename(temporario.constData(), final.constData());
    ::fsync(dir);
    ::close(dir);
  }
}

void Relata(const char* texto, double razao, double limite) {
  if (!(razao > 0)) return;  // one side filtered out of this run
  std::printf("%s: %.2f (limite %.2f) %s\n", texto, razao, limite, razao <= limite ? "OK" : "FALHA");
}
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  // The home in memory when the machine has it: the figure is the program's
  // own cost, not the shared disk's.
  const QString raiz = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  QTemporaryDir pasta(raiz + QStringLiteral("/bench-armazem-XXXXXX"));
  DefinePastaHome(pasta.path());
  qputenv("NELEDI_CHAVE", QFile::encodeName(pasta.filePath("chave")));
  DefineDialogos(std::make_shared<TNelDialogosRoteiro>());
  TDMEDI dados, dadosMenor;
  gDados = &dados;
  std::unique_ptr<TCorpEM> motor, motorMenor;
  std::unique_ptr<TArmazemPaginas> paginas, paginasMenor;
  try {
    QDir().mkpath(pasta.filePath("menor"));
    // The home's EDI.ini (the bigger demo's) sets both engines; each has its own ERP.
    motor = MotorDaDemo(dados, pasta.path(), kPedidosGerados);
    motorMenor = MotorDaDemo(dadosMenor, pasta.filePath("menor"), kPedidosMenor);
    if (!motor || !motorMenor) return 1;
    paginas = std::make_unique<TArmazemPaginas>(*motor);
    paginasMenor = std::make_unique<TArmazemPaginas>(*motorMenor);
    gPaginasMenor = paginasMenor.get();
    gMotor = motor.get();
    gPaginas = paginas.get();
    TNelProgressoMudo progresso;
    paginas->ConsultarPedidos({}, progresso);
    MarcaPedidos(kPedidosGravados);
    for (const QString& caminho : paginas->GravarPedidos(opPedidos).Arquivos) {
      QFile f(caminho);
      if (!f.open(QIODevice::ReadOnly)) return 1;
      gArquivos.append({QFileInfo(caminho).fileName(), f.readAll()});
    }
    if (gArquivos.size() != kPedidosGravados) {
      std::fprintf(stderr, "Esperados %d arquivos, gravados %lld\n", kPedidosGravados, qlonglong(gArquivos.size()));
      return 1;
    }
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  for (int i = 0; i < 3; ++i) {
    benchmark::RegisterBenchmark("BM_SoBusca", BM_SoBusca)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_Consultar", BM_Consultar)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_ConsultarMenor", BM_ConsultarMenor)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_GravacaoSimples", BM_GravacaoSimples)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_GravacaoAtomica", BM_GravacaoAtomica)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("BM_Gravar", BM_Gravar)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
  }
  benchmark::Initialize(&argc, argv);
  TRelatorBench relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  benchmark::Shutdown();
  Relata("Consultar pedidos (20k x 5 itens) / busca da mesma instrucao",
         relator.Cpu["BM_Consultar"] / relator.Cpu["BM_SoBusca"], 2.0);
  Relata("Consultar pedidos 20k / 2k (crescimento)", relator.Real["BM_Consultar"] / relator.Real["BM_ConsultarMenor"],
         10.5);
  Relata("Gravar 10k pedidos / gravacao em lote tudo-ou-nada com chamadas diretas",
         relator.Real["BM_Gravar"] / relator.Real["BM_GravacaoAtomica"], 1.25);
  const double simples = relator.Real["BM_GravacaoSimples"];
  if (simples > 0 && relator.Real["BM_GravacaoAtomica"] > 0)
    std::printf("  (informativo) Gravar / gravacao simples: %.2f; gravacao em lote / gravacao simples: %.2f\n",
                relator.Real["BM_Gravar"] / simples, relator.Real["BM_GravacaoAtomica"] / simples);
  paginasMenor.reset();
  motorMenor.reset();
  paginas.reset();
  motor.reset();
  return 0;
}
