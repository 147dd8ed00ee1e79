// "Consultar" of the order page reading 1000 picking files from the local
// warehouse simulator (the order list, the four return-file routines: each
// picking file listed, downloaded, its order's stock booked and its status
// "SEPARADO" committed, the file moved to "Lidos"), against a bare libcurl
// loop that downloads the same files over one connection, in rounds that run
// both back to back. Each round reads its own 1000 orders, all uploaded by
// "Enviar" beforehand and answered by the simulator. Prints the median ratio
// of the rounds with its spread, and OK or FALHA against its bound (1.5).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <cstdio>
#include <vector>

#include "../support/NelRodadasBench.h"
#include "AmbienteArmazemFtp.h"
#include "NelDriversNativos.h"
#include "NelExcecao.h"
#include "NelNumerosC.h"
#include "NelTempoLimite.h"

namespace {
constexpr int kArquivos = 1000;
constexpr int kRodadas = 3;
constexpr int kSobra = 100;  // more orders than the rounds read: the seed's are left out
constexpr double kLimite = 1.5;

struct TLeitura {
  TAmbienteArmazemFtp ambiente;
  std::unique_ptr<TArmazemPaginas> paginas;
  QString separacao;                  // the picking folder on the simulator's disk
  QList<QStringList> lotes;           // the picking files of each round
  QTemporaryDir guardados, baixados;  // the rounds' files until their turn; the bare loop's copies
  int rodada = 0;

  // Pickings confirmed without the stock check (FAT 70 "S": the check only
  // reads the grid, and the demo's lots would leave some orders waiting), all
  // orders sent, the simulator's picking files set aside per round and its
  // processing confirmations dropped.
  bool Prepara() {
    const bool iniciado = ambiente.Inicia(kArquivos * kRodadas + kSobra, [&] {
      TNelDatabase* base = ambiente.dados.NelDatabase;
      base->ExecutaComando(
          QStringLiteral("UPDATE EMP_PARAM SET VALOR = 'S' WHERE EMPRESA = '001' AND TIPO = 'FAT' AND CODIGO = 70"),
          nullptr, CSemLimite);
      base->CommitRetaining();
    });
    if (!iniciado || ambiente.Envia() < 0) return false;
    const QDir raiz(ambiente.raizFtp.path());
    QDir confirmacao(raiz.filePath(ambiente.motor->Config().ConfProcessado));
    for (const QString& nome : confirmacao.entryList(QDir::Files)) confirmacao.remove(nome);
    separacao = raiz.filePath(ambiente.motor->Config().ConfSeparado) + QLatin1Char('/');
    // Only the generated orders: the seed's own are in states of their own.
    QStringList nomes;
    for (const QString& nome : QDir(separacao).entryList(QDir::Files, QDir::Name)) {
      if (nome.startsWith(QLatin1String("separacao_5")) && nomes.size() < kArquivos * kRodadas)
        nomes << nome;
      else
        QFile::remove(separacao + nome);
    }
    if (nomes.size() != kArquivos * kRodadas) return false;
    for (int r = 0; r < kRodadas; ++r) {
      lotes << nomes.mid(r * kArquivos, kArquivos);
      for (const QString& nome : lotes.last())
        if (!QFile::rename(separacao + nome, guardados.filePath(nome))) return false;
    }
    ambiente.motor->LigaRetornoArmazem();
    paginas = std::make_unique<TArmazemPaginas>(*ambiente.motor);
    return true;
  }

  // The next round's files into the picking folder.
  bool PoeLote() {
    if (rodada >= lotes.size()) return false;
    for (const QString& nome : lotes[rodada])
      if (!QFile::rename(guardados.filePath(nome), separacao + nome)) return false;
    ++rodada;
    return true;
  }
};

TLeitura* gLeitura = nullptr;

size_t GravaArquivo(char* dados, size_t tamanho, size_t n, void* arquivo) {
  return std::fwrite(dados, tamanho, n, static_cast<std::FILE*>(arquivo));
}

// The bare loop: each file fetched over one kept-alive connection (passive,
// binary) and written to disk. Milliseconds; -1 when a download failed.
double CurlPuro(TLeitura& l) {
  TAmbienteArmazemFtp& a = l.ambiente;
  const QByteArray raiz = a.Url(a.motor->Config().ConfSeparado);
  QElapsedTimer relogio;
  relogio.start();
  TCurlSimulador curl(*a.motor);
  curl_easy_setopt(curl.c, CURLOPT_WRITEFUNCTION, &GravaArquivo);
  bool ok = true;
  for (const QString& nome : l.lotes[l.rodada - 1]) {
    std::FILE* f = std::fopen(QFile::encodeName(l.baixados.filePath(nome)).constData(), "wb");
    if (!f) return -1;
    curl_easy_setopt(curl.c, CURLOPT_WRITEDATA, f);
    ok = curl.Transfere(raiz + QUrl::toPercentEncoding(nome)) && ok;
    std::fclose(f);
  }
  return ok ? relogio.nsecsElapsed() / 1e6 : -1;
}

// "Consultar" with the page's default filters. Milliseconds; -1 unless every
// picking file was handled (moved to "Lidos").
double Consulta(TLeitura& l) {
  TNelProgressoMudo progresso;
  QElapsedTimer relogio;
  relogio.start();
  l.paginas->ConsultarPedidos({}, progresso);
  const double ms = relogio.nsecsElapsed() / 1e6;
  return QDir(l.separacao).entryList(QDir::Files).isEmpty() ? ms : -1;
}

std::vector<double> gRazoes;
void BM_Rodada(benchmark::State& state) {
  TLeitura& l = *gLeitura;
  MedeRodadas(
      state, gRazoes, [&] { return l.PoeLote() ? CurlPuro(l) : -1; }, [&] { return Consulta(l); }, "consultar_ms");
}

BENCHMARK(BM_Rodada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRodadas);
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  auto leitura = std::make_unique<TLeitura>();
  gLeitura = leitura.get();
  try {
    if (!leitura->Prepara()) {
      std::fprintf(stderr, "bench_consulta_ftp: the demo, the simulator or the picking files did not come\n");
      return 1;
    }
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  RelataRodadas("consulta ftp: ler " + std::to_string(kArquivos) + " arquivos de separacao / libcurl puro", gRazoes,
                kLimite);
  benchmark::Shutdown();
  gLeitura = nullptr;
  leitura.reset();
  return 0;
}
