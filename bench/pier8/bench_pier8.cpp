// "Transmitir" of 1000 orders (5 items each) to the Pier8 simulator, against a
// plain libcurl loop that posts the same envelopes over one kept-alive
// connection, in rounds that run both back to back. Prints the median ratio
// of the rounds with its spread, and OK or FALHA against its bound (1.3).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
const int kPedidos = qEnvironmentVariableIntValue("NEL_BENCH_PEDIDOS") > 0
                         ? qEnvironmentVariableIntValue("NEL_BENCH_PEDIDOS")
                         : 1000;

struct TAmbiente {
  QTemporaryDir pasta;
  QProcess simulador;
  TConfigPier8 cfg;
  TNelClientDataSet ped, itens;
  QList<QByteArray> envelopes;  // what the run posts, for the plain loop

  bool Inicia() {
    DefinePastaHome(pasta.path());
    simulador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString sim = qEnvironmentVariable("NEL_PIER8_SIM", QStringLiteral(PIER8_SIM));
    simulador.start("/usr/bin/python3",
                    {sim, "--certificados", pasta.filePath("ca"), "--registro", pasta.filePath("registro")});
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
    cfg.APIKey = "chave-de-teste";
    cfg.Token = "token-de-teste";
    cfg.Almoxarifado = "ZANDOR-SP";
    cfg.ClientePier = "ZANDOR";
    Preenche();
    return !cfg.URL.isEmpty();
  }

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

  void LimpaStatus() {
    for (ped.First(); !ped.Eof(); ped.Next()) {
      ped.Edit();
      ped.FieldByName("STATUS_EDI").Clear();
      ped.Post();
    }
  }

  ~TAmbiente() {
    simulador.terminate();
    if (!simulador.waitForFinished(5000)) simulador.kill();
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
double CurlPuro(TAmbiente& a) {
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
  for (const QByteArray& e : a.envelopes) {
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
double Transmite(TAmbiente& a) {
  a.LimpaStatus();
  int aceitos = 0;
  QElapsedTimer relogio;
  relogio.start();
  TPier8TransporteCurl transporte(a.cfg.CertificadoCA);
  TPier8Transmissao envio(a.cfg, transporte, [&](const QString&, const QString&) { return ++aceitos, true; });
  envio.TransmitePedidos(a.ped, a.itens);
  return aceitos == kPedidos ? relogio.nsecsElapsed() / 1e6 : -1;
}

// Each round runs the plain loop and then the run, back to back, so that both
// halves of a ratio see the same load of a shared machine.
std::vector<double> gRazoes;
void BM_Rodada(benchmark::State& state) {
  TAmbiente& a = *Ambiente();
  MedeRodadas(
      state, gRazoes, [&] { return CurlPuro(a); }, [&] { return Transmite(a); }, "transmitir_ms");
}

BENCHMARK(BM_Rodada)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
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
  RelataRodadas("pier8: transmitir " + std::to_string(kPedidos) + " pedidos / libcurl puro", gRazoes, 1.3);
  benchmark::Shutdown();
  gAmbiente = nullptr;
  ambiente.reset();
  return 0;
}
