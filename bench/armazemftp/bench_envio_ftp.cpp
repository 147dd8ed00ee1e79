// "Enviar" of 1000 order files through the engine (EnviarArquivos: upload,
// status "ENVIADO" in the ERP, move to Enviados/, log lines, list reloaded)
// to the local warehouse simulator, against a bare libcurl loop that uploads
// the same files over one connection, in rounds that run both back to back.
// Prints the median ratio of the rounds with its spread, and OK or FALHA
// against its bound (1.3).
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

namespace {
constexpr int kArquivos = 1000;
constexpr double kLimite = 1.3;

TAmbienteArmazemFtp* gAmbiente = nullptr;
QString gBase;  // the files the bare loop reads

size_t LeArquivo(char* destino, size_t tamanho, size_t n, void* arquivo) {
  return std::fread(destino, tamanho, n, static_cast<std::FILE*>(arquivo));
}

// The bare loop: each file read from disk and stored over one kept-alive
// connection (passive, binary). Milliseconds; -1 when an upload failed.
double CurlPuro(TAmbienteArmazemFtp& a) {
  const QByteArray raiz = a.Url(a.motor->Config().CamEnvioPedidos);
  QElapsedTimer relogio;
  relogio.start();
  TCurlSimulador curl(*a.motor);
  curl_easy_setopt(curl.c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl.c, CURLOPT_READFUNCTION, &LeArquivo);
  bool ok = true;
  for (const auto& [nome, bytes] : a.arquivos) {
    std::FILE* f = std::fopen(QFile::encodeName(gBase + nome).constData(), "rb");
    if (!f) return -1;
    curl_easy_setopt(curl.c, CURLOPT_READDATA, f);
    curl_easy_setopt(curl.c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    ok = curl.Transfere(raiz + QUrl::toPercentEncoding(nome)) && ok;
    std::fclose(f);
  }
  return ok ? relogio.nsecsElapsed() / 1e6 : -1;
}

// "Enviar" with every file ticked. Milliseconds; -1 unless every file was sent.
double Envia(TAmbienteArmazemFtp& a) {
  for (const auto& [nome, bytes] : a.arquivos) TAmbienteArmazemFtp::Escreve(a.gerados + nome, bytes);
  return a.Envia();
}

std::vector<double> gRazoes;
void BM_Rodada(benchmark::State& state) {
  TAmbienteArmazemFtp& a = *gAmbiente;
  MedeRodadas(
      state, gRazoes, [&] { return CurlPuro(a); }, [&] { return Envia(a); }, "enviar_ms");
}

BENCHMARK(BM_Rodada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  auto ambiente = std::make_unique<TAmbienteArmazemFtp>();
  gAmbiente = ambiente.get();
  try {
    if (!ambiente->Inicia(kArquivos)) {
      std::fprintf(stderr, "bench_envio_ftp: the demo or the simulator did not start\n");
      return 1;
    }
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  gBase = CaminhoNaHome(QStringLiteral("Base/"));
  QDir().mkpath(gBase);
  for (const auto& [nome, bytes] : ambiente->arquivos) TAmbienteArmazemFtp::Escreve(gBase + nome, bytes);
  benchmark::RunSpecifiedBenchmarks();
  RelataRodadas("envio ftp: enviar " + std::to_string(kArquivos) + " arquivos / libcurl puro", gRazoes, kLimite);
  benchmark::Shutdown();
  gAmbiente = nullptr;
  ambiente.reset();
  return 0;
}
