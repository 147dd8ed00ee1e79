// "Enviar" of order files through the engine (EnviarArquivos: upload under a
// temporary name, its size checked, the rename, status "ENVIADO" in the ERP,
// move to Enviados/, log lines, list reloaded) to the local warehouse
// simulator, against a bare libcurl loop that makes the same verified upload
// (temporary name, the size question, the rename) over one connection, in
// rounds that run both back to back: 1000 files with the simulator answering
// at once, 200 with it answering kAtrasoMs late (a real link). Prints, per
// delay, the median ratio of the rounds with its spread and OK or FALHA
// against its bound (1.2 both), and the round trips each loop waits for per
// file.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <cstdio>
#include <map>
#include <vector>

#include "../support/NelRodadasBench.h"
#include "AmbienteArmazemFtp.h"
#include "NelDriversNativos.h"
#include "NelExcecao.h"
#include "NelNumerosC.h"

namespace {
const int kArquivos = ContagemDoAmbiente("NEL_BENCH_ARQUIVOS", 1000);
const int kArquivosLento = ContagemDoAmbiente("NEL_BENCH_ARQUIVOS_LENTO", 200);
const int kRodadas = ContagemDoAmbiente("NEL_BENCH_RODADAS", 3);
constexpr double kLimite = 1.2;

TAmbienteArmazemFtp* gAmbiente = nullptr;
QString gBase;  // the files the bare loop reads

int Arquivos(int atraso) { return atraso > 0 ? kArquivosLento : kArquivos; }

size_t LeArquivo(char* destino, size_t tamanho, size_t n, void* arquivo) {
  return std::fread(destino, tamanho, n, static_cast<std::FILE*>(arquivo));
}

size_t Acumula(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
  return tamanho * n;
}

// The size in the "213" reply of the server's replies; -1 when none.
qint64 TamanhoRespondido(const QByteArray& respostas) {
  for (const QByteArray& linha : respostas.split('\n'))
    if (linha.startsWith("213 ")) return linha.mid(4).trimmed().toLongLong();
  return -1;
}

// The bare loop: each file read from disk and stored under its temporary
// name with SIZE asked right after (one exchange), the size compared, then
// renamed (RNFR, RNTO), over one kept-alive connection (passive, binary).
// Milliseconds; -1 when an upload failed or a size differed.
double CurlVerificado(TAmbienteArmazemFtp& a, int arquivos) {
  const QByteArray raiz = a.Url(a.motor->Config().CamEnvioPedidos);
  const QByteArray pasta = "/" + a.motor->Config().CamEnvioPedidos.toUtf8() + "/";
  QElapsedTimer relogio;
  relogio.start();
  TCurlSimulador curl(*a.motor);
  bool ok = true;
  for (int i = 0; i < arquivos && ok; ++i) {
    const auto& [nome, bytes] = a.arquivos[i];
    const QByteArray final = nome.toUtf8(), temporario = "." + final + ".parcial";
    std::FILE* f = std::fopen(QFile::encodeName(gBase + nome).constData(), "rb");
    if (!f) return -1;
    const QByteArray tamanho = "SIZE " + temporario;
    curl_slist* depois = curl_slist_append(nullptr, tamanho.constData());
    QByteArray respostas;
    curl_easy_setopt(curl.c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl.c, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(curl.c, CURLOPT_READFUNCTION, &LeArquivo);
    curl_easy_setopt(curl.c, CURLOPT_READDATA, f);
    curl_easy_setopt(curl.c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(curl.c, CURLOPT_POSTQUOTE, depois);
    curl_easy_setopt(curl.c, CURLOPT_HEADERFUNCTION, &Acumula);
    curl_easy_setopt(curl.c, CURLOPT_HEADERDATA, &respostas);
    ok = curl.Transfere(raiz + QUrl::toPercentEncoding(QString::fromUtf8(temporario))) &&
         TamanhoRespondido(respostas) == bytes.size();
    std::fclose(f);
    curl_slist_free_all(depois);
    const QByteArray de = "RNFR " + pasta + temporario, para = "RNTO " + pasta + final;
    curl_slist* renomeia = curl_slist_append(curl_slist_append(nullptr, de.constData()), para.constData());
    curl_easy_setopt(curl.c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl.c, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(curl.c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.c, CURLOPT_QUOTE, renomeia);
    ok = ok && curl.Transfere(raiz);
    curl_slist_free_all(renomeia);
  }
  return ok ? relogio.nsecsElapsed() / 1e6 : -1;
}

// "Enviar" with every file ticked. Milliseconds; -1 unless every file was sent.
double Envia(TAmbienteArmazemFtp& a, int arquivos) {
  for (int i = 0; i < arquivos; ++i)
    TAmbienteArmazemFtp::Escreve(a.gerados + a.arquivos[i].first, a.arquivos[i].second);
  return a.Envia();
}

std::map<int, TMedidasRodadas> gMedidas;  // by delay
void BM_Rodada(benchmark::State& state) {
  TAmbienteArmazemFtp& a = *gAmbiente;
  const int atraso = static_cast<int>(state.range(0));
  a.UsaAtraso(atraso);
  MedeRodadas(
      state, gMedidas[atraso], [&] { return CurlVerificado(a, Arquivos(atraso)); },
      [&] { return Envia(a, Arquivos(atraso)); }, "enviar_ms");
}

BENCHMARK(BM_Rodada)->Arg(0)->Arg(kAtrasoMs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRodadas);
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  auto ambiente = std::make_unique<TAmbienteArmazemFtp>();
  gAmbiente = ambiente.get();
  try {
    if (!ambiente->Inicia(std::max(kArquivos, kArquivosLento))) {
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
  for (const auto& [atraso, medidas] : gMedidas)
    RelataRodadas("envio ftp, " + std::to_string(atraso) + " ms: enviar " + std::to_string(Arquivos(atraso)) +
                      " arquivos / libcurl verificado",
                  medidas.Razoes, kLimite);
  if (gMedidas.count(0) && gMedidas.count(kAtrasoMs)) {
    const TMedidasRodadas &rapido = gMedidas[0], &lento = gMedidas[kAtrasoMs];
    std::printf("envio ftp: idas e voltas por arquivo: produto %.1f, libcurl verificado %.1f\n",
                IdasEVoltas(Mediana(lento.Produto), kArquivosLento, Mediana(rapido.Produto), kArquivos),
                IdasEVoltas(Mediana(lento.Base), kArquivosLento, Mediana(rapido.Base), kArquivos));
  }
  benchmark::Shutdown();
  gAmbiente = nullptr;
  ambiente.reset();
  return 0;
}
