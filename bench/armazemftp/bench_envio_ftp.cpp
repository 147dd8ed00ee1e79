// "Enviar" of 1000 order files through the engine (EnviarArquivos: upload,
// status "ENVIADO" in the ERP, move to Enviados/, log lines, list reloaded)
// to the local warehouse simulator, against a bare libcurl loop that uploads
// the same files over one connection, in rounds that run both back to back.
// Prints the median ratio of the rounds with its spread, and OK or FALHA
// against its bound (1.3).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../support/NelRodadasBench.h"
#include "NelDemo.h"
#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "TArmazemPaginas.h"
#include "untDMEDI.h"

namespace {
constexpr int kArquivos = 1000;
constexpr double kLimite = 1.3;

struct TAmbiente {
  QTemporaryDir pasta{(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                      QStringLiteral("/bench-envio-ftp-XXXXXX")};
  QTemporaryDir raizFtp;
  QProcess simulador;
  TDMEDI dados;
  std::unique_ptr<TCorpEM> motor;
  QList<std::pair<QString, QByteArray>> arquivos;  // the order files: name and bytes
  QString gerados, base;

  bool Inicia() {
    DefinePastaHome(pasta.path());
    qputenv("NELEDI_CHAVE", QFile::encodeName(pasta.filePath("chave")));
    DefineDialogos(std::make_shared<TNelDialogosRoteiro>());
    TOpcoesDemo opcoes;
    opcoes.Pedidos = kArquivos * 3 / 2;  // some demo orders are sent already, some lack stock
    CriaBaseDemo(pasta.path(), opcoes);
    if (!dados.ConectaBase(pasta.filePath("EDI.ini"))) return false;
    motor = std::make_unique<TCorpEM>(dados.NelDatabase);
    if (!motor->BuscaDadosINI()) return false;
    motor->CarregaArqLocal();
    motor->CarregaParametros();
    if (!GeraArquivos() || !IniciaSimulador()) return false;
    base = CaminhoNaHome(QStringLiteral("Base/"));
    QDir().mkpath(base);
    for (const auto& [nome, bytes] : arquivos) Escreve(base + nome, bytes);
    return true;
  }

  // The files "Gravar" writes for the first orders not sent yet.
  bool GeraArquivos() {
    TArmazemPaginas paginas(*motor);
    TProgressoMudo progresso;
    paginas.ConsultarPedidos({}, progresso);
    TNelRecordSet& p = paginas.CDSPedidos;
    p.AfterScroll = nullptr;
    p.BeforePost = nullptr;
    int marcados = 0;
    for (p.First(); !p.Eof() && marcados < kArquivos; p.Next()) {
      // An order short of stock would raise a question and be left out.
      if (!p.FieldByName("STATUS").AsString().isEmpty() || !p.FieldByName("PENDENCIAS").AsString().isEmpty()) continue;
      p.Edit();
      p.FieldByName("SELECIONAR").SetAsString("S");
      p.Post();
      ++marcados;
    }
    for (const QString& caminho : paginas.GravarPedidos(opPedidos).Arquivos) {
      QFile f(caminho);
      if (!f.open(QIODevice::ReadOnly)) return false;
      arquivos.append({QFileInfo(caminho).fileName(), f.readAll()});
    }
    gerados = CaminhoNaHome(QStringLiteral("Gerados/Pedidos/"));
    return arquivos.size() == kArquivos;
  }

  bool IniciaSimulador() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ARMAZEM_SIM_SENHA"), motor->FFTPSenha);
    simulador.setProcessEnvironment(ambiente);
    simulador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulador.start(QStringLiteral("/usr/bin/python3"),
                    {qEnvironmentVariable("NEL_ARMAZEM_SIM", QStringLiteral(ARMAZEM_SIM)), QStringLiteral("--raiz"),
                     raizFtp.path(), QStringLiteral("--usuario"), motor->FFTPUsuario});
    QDeadlineTimer prazo(60000);
    QByteArray saida;
    while (!prazo.hasExpired() && simulador.state() != QProcess::NotRunning) {
      simulador.waitForReadyRead(200);
      saida += simulador.readAllStandardOutput();
      const qsizetype i = saida.indexOf("PORTA ");
      if (i >= 0 && saida.indexOf('\n', i) > i) {
        motor->FFTPPorta = saida.mid(i + 6, saida.indexOf('\n', i) - i - 6).trimmed().toInt();
        motor->FFTPServidor = QStringLiteral("127.0.0.1");
        return motor->FFTPPorta > 0;
      }
    }
    return false;
  }

  static void Escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }

  ~TAmbiente() {
    simulador.terminate();
    if (!simulador.waitForFinished(5000)) simulador.kill();
    motor.reset();
    DefineDialogos(nullptr);
  }
};

TAmbiente* gAmbiente = nullptr;

size_t LeArquivo(char* destino, size_t tamanho, size_t n, void* arquivo) {
  return std::fread(destino, tamanho, n, static_cast<std::FILE*>(arquivo));
}

// One transfer, driven with a short wait: libcurl 7.88's own perform can sit
// out a whole second when a passive-mode answer arrives at once, which would
// make the baseline (and so the ratio) a count of those stalls.
CURLcode Transfere(CURLM* multi, CURL* c) {
  curl_multi_add_handle(multi, c);
  int ativos = 1;
  CURLMcode mc = curl_multi_perform(multi, &ativos);
  while (mc == CURLM_OK && ativos > 0) {
    mc = curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    if (mc == CURLM_OK) mc = curl_multi_perform(multi, &ativos);
  }
  CURLcode rc = CURLE_FAILED_INIT;
  int restantes = 0;
  while (const CURLMsg* m = curl_multi_info_read(multi, &restantes))
    if (m->msg == CURLMSG_DONE) rc = m->data.result;
  curl_multi_remove_handle(multi, c);
  return rc;
}

// The bare loop: each file read from disk and stored over one kept-alive
// connection (passive, binary). Milliseconds; -1 when an upload failed.
double CurlPuro(TAmbiente& a) {
  const QByteArray raiz = QStringLiteral("ftp://%1:%2/%3/")
                              .arg(a.motor->FFTPServidor)
                              .arg(a.motor->FFTPPorta)
                              .arg(a.motor->FCamEnvioPedidos)
                              .toUtf8();
  const QByteArray usuario = a.motor->FFTPUsuario.toUtf8(), senha = a.motor->FFTPSenha.toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  CURLM* multi = curl_multi_init();
  CURL* c = curl_easy_init();
  curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeArquivo);
  bool ok = true;
  for (const auto& [nome, bytes] : a.arquivos) {
    std::FILE* f = std::fopen(QFile::encodeName(a.base + nome).constData(), "rb");
    if (!f) return -1;
    const QByteArray url = raiz + QUrl::toPercentEncoding(nome);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_READDATA, f);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    ok = Transfere(multi, c) == CURLE_OK && ok;
    std::fclose(f);
  }
  curl_easy_cleanup(c);
  curl_multi_cleanup(multi);
  return ok ? relogio.nsecsElapsed() / 1e6 : -1;
}

// "Enviar" with every file ticked. Milliseconds; -1 unless every file was sent.
double Envia(TAmbiente& a) {
  for (const auto& [nome, bytes] : a.arquivos) TAmbiente::Escreve(a.gerados + nome, bytes);
  TNelClientDataSet lista;
  a.motor->CarregarArquivos(lista, tpAPedidos);
  for (lista.First(); !lista.Eof(); lista.Next()) {
    lista.Edit();
    lista.FieldByName("SELECIONAR").SetAsString("S");
    lista.Post();
  }
  QElapsedTimer relogio;
  relogio.start();
  const bool ok = a.motor->EnviarArquivos(&lista, tpAPedidos);
  const double ms = relogio.nsecsElapsed() / 1e6;
  int enviados = 0;
  for (const auto& e : a.motor->FArquivosEnviados) enviados += e.Enviado ? 1 : 0;
  return ok && enviados == kArquivos ? ms : -1;
}

std::vector<double> gRazoes;
void BM_Rodada(benchmark::State& state) {
  TAmbiente& a = *gAmbiente;
  MedeRodadas(
      state, gRazoes, [&] { return CurlPuro(a); }, [&] { return Envia(a); }, "enviar_ms");
}

BENCHMARK(BM_Rodada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  auto ambiente = std::make_unique<TAmbiente>();
  gAmbiente = ambiente.get();
  try {
    if (!ambiente->Inicia()) {
      std::fprintf(stderr, "bench_envio_ftp: the demo or the simulator did not start\n");
      return 1;
    }
  } catch (const ENelErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  RelataRodadas("envio ftp: enviar " + std::to_string(kArquivos) + " arquivos / libcurl puro", gRazoes, kLimite);
  benchmark::Shutdown();
  gAmbiente = nullptr;
  ambiente.reset();
  return 0;
}
