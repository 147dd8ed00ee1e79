// "Transmitir" of orders (5 items each) to the Pier8 simulator, against a
// plain libcurl loop that posts the same envelopes over one kept-alive
// connection, in rounds that run both back to back: 1000 orders with the
// simulator answering at once (bound 1.3), 200 with every answer kAtrasoMs
// late, a real link's round trip (bound 1.2). Prints per delay the median
// ratio of the rounds with its spread and OK or FALHA, and the round trips
// each loop waits for per order.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "../support/NelRodadasBench.h"
#include "NelFusoHorario.h"
#include "NelNumerosC.h"
#include "NelPastas.h"
#include "NelRecordSet.h"
#include "untPier8Json.h"
#include "untPier8Texto.h"
#include "untPier8Transmissao.h"

namespace {
int ContagemDoAmbiente(const char* nome, int padrao) {
  const int n = qEnvironmentVariableIntValue(nome);
  return n > 0 ? n : padrao;
}
const int kPedidos = ContagemDoAmbiente("NEL_BENCH_PEDIDOS", 1000);
const int kPedidosLento = std::min(kPedidos, ContagemDoAmbiente("NEL_BENCH_PEDIDOS_LENTO", 200));
constexpr int kAtrasoMs = 25;  // the slow link's round trip

int Pedidos(int atraso) { return atraso > 0 ? kPedidosLento : kPedidos; }

struct TAmbiente {
  QTemporaryDir pasta;
  std::map<int, std::unique_ptr<QProcess>> simuladores;  // by delay
  std::map<int, QString> urls;                           // by delay
  TConfigPier8 cfg;
  TNelClientDataSet ped, itens;
  QList<QByteArray> envelopes;  // what the run posts, for the plain loop

  bool Inicia() {
    DefinePastaHome(pasta.path());
    if (!IniciaSimulador(kAtrasoMs) || !IniciaSimulador(0)) return false;
    cfg.APIKey = "chave-de-teste";
    cfg.Token = "token-de-teste";
    cfg.Almoxarifado = "ZANDOR-SP";
    cfg.ClientePier = "ZANDOR";
    Preenche();
    return true;
  }

  // A simulator that answers `atraso` ms late; the configuration on it.
  bool IniciaSimulador(int atraso) {
    QProcess& simulador = *simuladores.emplace(atraso, std::make_unique<QProcess>()).first->second;
    simulador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString sim = qEnvironmentVariable("NEL_PIER8_SIM", QStringLiteral(PIER8_SIM));
    const QString registro = pasta.filePath("registro-" + QString::number(atraso));
    simulador.start("/usr/bin/python3", {sim, "--certificados", pasta.filePath("ca"), "--registro", registro,
                                         "--atraso", QString::number(atraso)});
    QDeadlineTimer prazo(60000);
    QByteArray saida;
    while (!prazo.hasExpired() && simulador.state() != QProcess::NotRunning && !saida.contains("Registro=")) {
      simulador.waitForReadyRead(200);
      saida += simulador.readAllStandardOutput();
    }
    for (const QByteArray& linha : saida.split('\n')) {
      if (linha.startsWith("URL=")) cfg.URL = QString::fromUtf8(linha.mid(4).trimmed());
      if (linha.startsWith("CertificadoCA=")) cfg.CertificadoCA = QString::fromUtf8(linha.mid(14).trimmed());
    }
    urls[atraso] = cfg.URL;
    return !cfg.URL.isEmpty();
  }

  void UsaAtraso(int atraso) { cfg.URL = urls.at(atraso); }

  void Preenche() {
    auto& d = ped.FieldDefs();
    for (const char* c : {"SEL", "NUMERO", "CNPJ", "NOME", "ENDERECO", "NUM_END", "BAIRRO", "COMPLEMENTO", "NOME_CID",
                          "COD_EST", "CEP", "EMAIL", "TRANSPORTADORA", "COTACAO", "CHAVE_NFE", "STATUS_EDI", "CONTATO"})
      d.Add(c, ftString, 100);
    d.Add("DT_EMISSAO", ftDateTime);
    d.Add("XML", ftMemo);
    ped.CreateDataSet();
    auto& i = itens.FieldDefs();
    i.Add("CODIGO", ftString, 15);
    i.Add("QTDE", ftFloat);
    i.Add("PESO", ftFloat);
    i.Add("NUMERO", ftString, 15);
    itens.CreateDataSet();
    for (int n = 0; n < kPedidos; ++n) {
      const QString numero = QString::number(500001 + n);
      ped.Append();
      ped.FieldByName("SEL").SetAsString("S");
      ped.FieldByName("NUMERO").SetAsString(numero);
      ped.FieldByName("DT_EMISSAO").SetAsDateTime(QDateTime(QDate(2026, 11, 1 + n % 28), QTime(0, 0)));
      ped.FieldByName("CNPJ").SetAsString("12.345.678/0001-90");
      ped.FieldByName("NOME").SetAsString(QString::fromUtf8("Comércio de Peças Ação %1 Ltda").arg(n));
      ped.FieldByName("ENDERECO").SetAsString("RUA DAS FLORES");
      ped.FieldByName("NUM_END").SetAsString("100");
      ped.FieldByName("BAIRRO").SetAsString("CENTRO");
      ped.FieldByName("NOME_CID").SetAsString(QString::fromUtf8("SÃO PAULO"));
      ped.FieldByName("COD_EST").SetAsString("SP");
      ped.FieldByName("CEP").SetAsString("01001000");
      ped.FieldByName("EMAIL").SetAsString("compras@cliente.com.br");
      ped.FieldByName("TRANSPORTADORA").SetAsString("TRANSPORTES RAPIDO EXPRESSO");
      ped.FieldByName("COTACAO").SetAsString("N");
      ped.Post();
      for (int k = 0; k < 5; ++k) {
        itens.Append();
        itens.FieldByName("CODIGO").SetAsString(QString("P%1").arg(k + 1, 3, 10, QChar('0')));
        itens.FieldByName("QTDE").SetAsFloat(1 + k);
        itens.FieldByName("PESO").SetAsFloat(0.25 * (k + 1));
        itens.FieldByName("NUMERO").SetAsString(numero);
        itens.Post();
      }
    }
    // The window keeps the items filtered to the current order.
    ped.AfterScroll = [this](TNelRecordSet& rs) {
      itens.SetFiltered(false);
      itens.SetFilter("NUMERO = '" + rs.FieldByName("NUMERO").AsString() + "'");
      itens.SetFiltered(true);
    };
    for (ped.First(); !ped.Eof(); ped.Next())
      envelopes << MontaEnvelopePedido(cfg.APIKey, cfg.Token, MontaJsonPedido(LePedidoPier8(ped, itens), cfg)).toUtf8();
  }

  // The first `pedidos` orders ticked, every status cleared.
  void Prepara(int pedidos) {
    int n = 0;
    for (ped.First(); !ped.Eof(); ped.Next(), ++n) {
      ped.Edit();
      ped.FieldByName("STATUS_EDI").Clear();
      ped.FieldByName("SEL").SetAsString(n < pedidos ? "S" : "N");
      ped.Post();
    }
  }

  ~TAmbiente() {
    for (auto& [atraso, simulador] : simuladores) {
      simulador->terminate();
      if (!simulador->waitForFinished(5000)) simulador->kill();
    }
    DefinePastaHome(QString());
  }
};

// Made and destroyed inside main, before the statics it relies on go away.
TAmbiente* gAmbiente = nullptr;
TAmbiente* Ambiente() { return gAmbiente; }

size_t Acumula(char* dados, size_t t, size_t n, void* destino) {
  static_cast<std::string*>(destino)->append(dados, t * n);
  return t * n;
}

// The plain loop: the same envelopes over one kept-alive libcurl handle. Milliseconds.
double CurlPuro(TAmbiente& a, int pedidos) {
  const QByteArray url = a.cfg.EnderecoPedido().toUtf8();
  const QByteArray acao = "SOAPAction: \"" + a.cfg.AcaoPedido().toUtf8() + "\"";
  const QByteArray ca = a.cfg.CertificadoCA.toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  CURL* c = curl_easy_init();
  curl_slist* h = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
  h = curl_slist_append(h, acao.constData());
  h = curl_slist_append(h, "Expect:");
  std::string corpo;
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, h);
  curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Acumula);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
  bool ok = true;
  for (const QByteArray& e : a.envelopes.mid(0, pedidos)) {
    corpo.clear();
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, e.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(e.size()));
    ok = curl_easy_perform(c) == CURLE_OK && ok;
    benchmark::DoNotOptimize(corpo);
  }
  curl_slist_free_all(h);
  curl_easy_cleanup(c);
  return ok ? relogio.nsecsElapsed() / 1e6 : -1;
}

// "Transmitir" over the whole list. Milliseconds; -1 unless every order was accepted.
double Transmite(TAmbiente& a, int pedidos) {
  a.Prepara(pedidos);
  int aceitos = 0;
  QElapsedTimer relogio;
  relogio.start();
  TPier8TransporteCurl transporte(a.cfg.CertificadoCA);
  TPier8Transmissao envio(a.cfg, transporte, [&](const QString&, const QString&) { return ++aceitos, true; });
  envio.TransmitePedidos(a.ped, a.itens);
  return aceitos == pedidos ? relogio.nsecsElapsed() / 1e6 : -1;
}

// Each round runs the plain loop and then the run, back to back, so that both
// halves of a ratio see the same load of a shared machine.
std::map<int, TMedidasRodadas> gMedidas;  // by delay
void BM_Rodada(benchmark::State& state) {
  TAmbiente& a = *Ambiente();
  const int atraso = static_cast<int>(state.range(0));
  a.UsaAtraso(atraso);
  MedeRodadas(
      state, gMedidas[atraso], [&] { return CurlPuro(a, Pedidos(atraso)); },
      [&] { return Transmite(a, Pedidos(atraso)); }, "transmitir_ms");
}

BENCHMARK(BM_Rodada)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rodada)->Arg(kAtrasoMs)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  TComNumerosC<QCoreApplication> app(argc, argv);
  // The program transmits with its ERP connection open, which has named the
  // time zone once (see NelFusoHorario.h); the lists here stand for no database.
  FixaFusoHorario();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  auto ambiente = std::make_unique<TAmbiente>();
  gAmbiente = ambiente.get();
  if (!Ambiente()->Inicia()) {
    std::fprintf(stderr, "bench_pier8: the simulator did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [atraso, medidas] : gMedidas)
    RelataRodadas("pier8, " + std::to_string(atraso) + " ms: transmitir " + std::to_string(Pedidos(atraso)) +
                      " pedidos / libcurl puro",
                  medidas.Razoes, atraso > 0 ? 1.2 : 1.3);
  if (gMedidas.count(0) && gMedidas.count(kAtrasoMs)) {
    const auto idas = [](const std::vector<double>& lento, const std::vector<double>& rapido) {
      return (Mediana(lento) / kPedidosLento - Mediana(rapido) / kPedidos) / kAtrasoMs;
    };
    std::printf("pier8: idas e voltas por pedido: produto %.1f, libcurl puro %.1f\n",
                idas(gMedidas[kAtrasoMs].Produto, gMedidas[0].Produto),
                idas(gMedidas[kAtrasoMs].Base, gMedidas[0].Base));
  }
  benchmark::Shutdown();
  gAmbiente = nullptr;
  ambiente.reset();
  return 0;
}
