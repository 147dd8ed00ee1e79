// "Consultar" of the order page reading picking files from the local
// warehouse simulator (the order list, the four return-file routines: each
// picking file listed, downloaded, its order's stock booked and its status
// "SEPARADO" committed, the file moved to "Lidos"), against its floor: a bare
// libcurl loop that downloads the same number of picking files over one
// connection and books each file's order with a bare loop of statements
// prepared once (the same claim, the same stock exit and movement, the same
// status, one transaction per order) on the same ERP. Rounds run both back to
// back, each on picking files of its own (both sides book different orders of
// the same shape): 1000 files with the simulator answering at once (bound
// 1.5), 200 with it answering kAtrasoMs late, a real link (bound 1.3). Prints
// the median ratio of the rounds with its spread, OK or FALHA, and the round
// trips each loop waits for per file.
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
#include "NelQuery.h"
#include "NelRelogio.h"
#include "NelTempoLimite.h"
#include "untCorpEMRetornoComum.h"

namespace {
const int kArquivos = ContagemDoAmbiente("NEL_BENCH_ARQUIVOS", 1000);
const int kArquivosLento = ContagemDoAmbiente("NEL_BENCH_ARQUIVOS_LENTO", 200);
const int kRodadas = ContagemDoAmbiente("NEL_BENCH_RODADAS", 3);
constexpr int kSobra = 100;  // more orders than the rounds read: the seed's are left out
constexpr double kLimite = 1.5, kLimiteLento = 1.3;

int Arquivos(int atraso) { return atraso > 0 ? kArquivosLento : kArquivos; }
// Every round takes two batches, the floor's and the product's.
int ArquivosPorRodada(int atraso) { return 2 * Arquivos(atraso); }

struct TLeitura {
  TAmbienteArmazemFtp ambiente;
  std::unique_ptr<TArmazemPaginas> paginas;
  QString separacao;                          // the picking folder on the simulator's disk
  QStringList guardadosNomes;                 // picking files not yet used, in turn
  QStringList lote;                           // the batch in the folder now
  QTemporaryDir guardados, baixados, usados;  // files until their turn; the bare loop's copies; its batches

  // Pickings confirmed without the stock check (FAT 70 "S": the check only
  // reads the grid, and the demo's lots would leave some orders waiting), all
  // orders sent, the simulator's picking files set aside per round and its
  // processing confirmations dropped.
  bool Prepara() {
    const int total = kRodadas * (ArquivosPorRodada(0) + ArquivosPorRodada(kAtrasoMs));
    const bool iniciado = ambiente.Inicia(total + kSobra, [&] {
      TNelDatabase* base = ambiente.dados.NelDatabase;
      base->ExecutaComando(
          QStringLiteral("UPDATE EMP_PARAM SET VALOR = 'S' WHERE EMPRESA = '001' AND TIPO = 'FAT' AND CODIGO = 70"),
          nullptr, CSemLimite);
      base->CommitRetaining();
    });
    if (!iniciado) return false;
    ambiente.UsaAtraso(0);
    if (ambiente.Envia() < 0) return false;
    const QDir raiz(ambiente.raizFtp.path());
    QDir confirmacao(raiz.filePath(ambiente.motor->Config().ConfProcessado));
    for (const QString& nome : confirmacao.entryList(QDir::Files)) confirmacao.remove(nome);
    separacao = raiz.filePath(ambiente.motor->Config().ConfSeparado) + QLatin1Char('/');
    // Only the generated orders: the seed's own are in states of their own.
    for (const QString& nome : QDir(separacao).entryList(QDir::Files, QDir::Name)) {
      if (nome.startsWith(QLatin1String("separacao_5")) && guardadosNomes.size() < total)
        guardadosNomes << nome;
      else
        QFile::remove(separacao + nome);
    }
    if (guardadosNomes.size() != total) return false;
    for (const QString& nome : guardadosNomes)
      if (!QFile::rename(separacao + nome, guardados.filePath(nome))) return false;
    ambiente.motor->LigaRetornoArmazem();
    paginas = std::make_unique<TArmazemPaginas>(*ambiente.motor);
    return true;
  }

  // The next `n` picking files into the picking folder.
  bool PoeLote(int n) {
    if (guardadosNomes.size() < n) return false;
    lote = guardadosNomes.mid(0, n);
    guardadosNomes.remove(0, n);
    for (const QString& nome : lote)
      if (!QFile::rename(guardados.filePath(nome), separacao + nome)) return false;
    return true;
  }

  // The floor's batch out of the folder, as if moved: the product reads its own.
  bool TiraLote() {
    for (const QString& nome : lote)
      if (!QFile::rename(separacao + nome, usados.filePath(nome))) return false;
    return true;
  }
};

// The floor's bookings: the statements of a picking's booking, each prepared
// once for the run, with bound values; one transaction per order.
class TBaixasPuras {
 public:
  explicit TBaixasPuras(TCorpEM& motor) : FBase(motor.Base()), FDeposito(motor.Config().DepositoPadrao) {
    const QString antes =
        QStringLiteral("'") + kStatusAntesDaSeparacao.join(QStringLiteral("', '")) + QLatin1Char('\'');
    Prepara(FReserva,
            {QStringLiteral("UPDATE ") + motor.DBLocal(QStringLiteral("PEDIDO")) +
                 QStringLiteral(" SET STATUS = STATUS WHERE NUMERO = :NUMERO"),
             QStringLiteral("AND (STATUS IS NULL OR STATUS = '' OR STATUS IN (") + antes + QStringLiteral("))")});
    Prepara(FItens, {QStringLiteral("SELECT I.CODIGO, I.COR, I.OBSERVACAO AS LOTE, I.QTDE, I.PRECO, P.CUSTO"),
                     QStringLiteral("FROM ") + motor.DBLocal(QStringLiteral("PED_ITEN")) + QStringLiteral(" I"),
                     QStringLiteral("LEFT JOIN ") + motor.DBLocal(QStringLiteral("PRODUTO")) +
                         QStringLiteral(" P ON (P.CODIGO = I.CODIGO)"),
                     QStringLiteral("WHERE I.NUMERO = :NUMERO")});
    Prepara(FEstoque, {QStringLiteral("UPDATE ") + motor.DBLocal(QStringLiteral("PA_ITEN")),
                       QStringLiteral("SET QUANTIDADE = QUANTIDADE - :QTDE"),
                       QStringLiteral("WHERE CODIGO = :CODIGO AND TIPO = '1' AND COR = :COR AND TAM = '0'"),
                       QStringLiteral("AND DEPOSITO = :DEPOSITO AND LOTE = :LOTE")});
    Prepara(FOrdem, {QStringLiteral("SELECT MAX(ORDEM) AS ORDEM FROM ") + motor.DBLocal(QStringLiteral("PA_MOV")),
                     QStringLiteral("WHERE DT_MVTO > CURRENT_DATE-30")});
    Prepara(FMovimento,
            {QStringLiteral("INSERT INTO ") + motor.DBLocal(QStringLiteral("PA_MOV")),
             QStringLiteral("(ORDEM, NUM_DOCTO, CODIGO, COR, TAMANHO, LOTE, DEPOSITO, TIPO, QTDE, TIP_BAI,"),
             QStringLiteral("OPERACAO, DT_MVTO, DESCRICAO, OBSERVACAO, TURNO, PRECO, CUSTO, CODCLI, CODFUN, TP_MOV)"),
             QStringLiteral("VALUES (:ORDEM, :NUMERO, :CODIGO, :COR, '0', :LOTE, :DEPOSITO, '1', :QTDE, '0',"),
             QStringLiteral("'S', :DATA, '', '', '', :PRECO, :CUSTO, '', '', 'VM')")});
    Prepara(FStatus, {QStringLiteral("UPDATE ") + motor.DBLocal(QStringLiteral("PEDIDO")) +
                      QStringLiteral(" SET STATUS = 'SEPARADO' WHERE NUMERO = :NUMERO")});
  }

  // Books the order; false when its claim or a statement failed.
  bool Baixa(const QString& numero) {
    try {
      FReserva.Params().SetValue(QStringLiteral("NUMERO"), numero);
      FReserva.ExecSQL();
      if (FReserva.RowsAffected() != 1) throw ENelErro(QStringLiteral("pedido ja separado: ") + numero);
      FItens.Close();
      FItens.Params().SetValue(QStringLiteral("NUMERO"), numero);
      FItens.Open();
      int ordem = 0;
      for (FItens.First(); !FItens.Eof(); FItens.Next()) {
        const QVariant codigo = FItens.FieldByName(QStringLiteral("CODIGO")).AsString();
        const QVariant cor = FItens.FieldByName(QStringLiteral("COR")).AsString();
        const QVariant lote = FItens.FieldByName(QStringLiteral("LOTE")).AsString().trimmed();
        const QVariant qtde = FItens.FieldByName(QStringLiteral("QTDE")).AsFloat();
        for (TNelQuery* q : {&FEstoque, &FMovimento}) {
          q->Params().SetValue(QStringLiteral("CODIGO"), codigo);
          q->Params().SetValue(QStringLiteral("COR"), cor);
          q->Params().SetValue(QStringLiteral("LOTE"), lote);
          q->Params().SetValue(QStringLiteral("QTDE"), qtde);
          q->Params().SetValue(QStringLiteral("DEPOSITO"), FDeposito);
        }
        FEstoque.ExecSQL();
        if (ordem == 0) {
          FOrdem.Close();
          FOrdem.Open();
          ordem = (FOrdem.FieldByName(QStringLiteral("ORDEM")).IsNull()
                       ? 0
                       : FOrdem.FieldByName(QStringLiteral("ORDEM")).AsInteger()) +
                  1;
        }
        FMovimento.Params().SetValue(QStringLiteral("ORDEM"), ordem++);
        FMovimento.Params().SetValue(QStringLiteral("NUMERO"), numero);
        FMovimento.Params().SetValue(QStringLiteral("DATA"), Agora().date());
        FMovimento.Params().SetValue(QStringLiteral("PRECO"), FItens.FieldByName(QStringLiteral("PRECO")).AsFloat());
        FMovimento.Params().SetValue(QStringLiteral("CUSTO"), FItens.FieldByName(QStringLiteral("CUSTO")).AsFloat());
        FMovimento.ExecSQL();
      }
      FStatus.Params().SetValue(QStringLiteral("NUMERO"), numero);
      FStatus.ExecSQL();
      FBase->CommitRetaining();
      return true;
    } catch (const ENelErro& e) {
      std::fprintf(stderr, "bench_consulta_ftp: %s\n", e.what());
      FBase->RollbackRetaining();
      return false;
    }
  }

 private:
  void Prepara(TNelQuery& q, const QStringList& linhas) {
    q.SetDatabase(FBase);
    for (const QString& l : linhas) q.SQL().Add(l);
  }

  TNelDatabase* FBase;
  QString FDeposito;
  TNelQuery FReserva, FItens, FEstoque, FOrdem, FMovimento, FStatus;
};

TLeitura* gLeitura = nullptr;

size_t GravaArquivo(char* dados, size_t tamanho, size_t n, void* arquivo) {
  return std::fwrite(dados, tamanho, n, static_cast<std::FILE*>(arquivo));
}

// The floor: each file of a batch of its own fetched over one kept-alive
// connection (passive, binary) and written to disk, its order booked by the
// bare statements. Milliseconds; -1 when a download or a booking failed.
double Piso(TLeitura& l, int arquivos) {
  if (!l.PoeLote(arquivos)) return -1;
  TAmbienteArmazemFtp& a = l.ambiente;
  const QByteArray raiz = a.Url(a.motor->Config().ConfSeparado);
  QElapsedTimer relogio;
  relogio.start();
  TCurlSimulador curl(*a.motor);
  TBaixasPuras baixas(*a.motor);
  curl_easy_setopt(curl.c, CURLOPT_WRITEFUNCTION, &GravaArquivo);
  bool ok = true;
  for (const QString& nome : l.lote) {
    const QByteArray local = QFile::encodeName(l.baixados.filePath(nome));
    std::FILE* f = std::fopen(local.constData(), "wb");
    if (!f) return -1;
    curl_easy_setopt(curl.c, CURLOPT_WRITEDATA, f);
    ok = curl.Transfere(raiz + QUrl::toPercentEncoding(nome)) && ok;
    std::fclose(f);
    QFile baixado(QFile::decodeName(local));
    if (!ok || !baixado.open(QIODevice::ReadOnly)) return -1;
    ok = baixas.Baixa(CampoDaLinha(QString::fromLatin1(baixado.readLine()), 2, 30));
  }
  const double ms = relogio.nsecsElapsed() / 1e6;
  return ok && l.TiraLote() ? ms : -1;
}

// "Consultar" with the page's default filters. Milliseconds; -1 unless every
// picking file was handled (moved to "Lidos").
double Consulta(TLeitura& l, int arquivos) {
  if (!l.PoeLote(arquivos)) return -1;
  TNelProgressoMudo progresso;
  QElapsedTimer relogio;
  relogio.start();
  l.paginas->ConsultarPedidos({}, progresso);
  const double ms = relogio.nsecsElapsed() / 1e6;
  return QDir(l.separacao).entryList(QDir::Files).isEmpty() ? ms : -1;
}

std::map<int, TMedidasRodadas> gMedidas;  // by delay
void BM_Rodada(benchmark::State& state) {
  TLeitura& l = *gLeitura;
  const int atraso = static_cast<int>(state.range(0));
  l.ambiente.UsaAtraso(atraso);
  MedeRodadas(
      state, gMedidas[atraso], [&] { return Piso(l, Arquivos(atraso)); }, [&] { return Consulta(l, Arquivos(atraso)); },
      "consultar_ms");
}

BENCHMARK(BM_Rodada)->Arg(0)->Arg(kAtrasoMs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRodadas);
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
  for (const auto& [atraso, medidas] : gMedidas)
    RelataRodadas("consulta ftp, " + std::to_string(atraso) + " ms: ler " + std::to_string(Arquivos(atraso)) +
                      " arquivos de separacao / downloads e baixas puros",
                  medidas.Razoes, atraso > 0 ? kLimiteLento : kLimite);
  if (gMedidas.count(0) && gMedidas.count(kAtrasoMs)) {
    const TMedidasRodadas &rapido = gMedidas[0], &lento = gMedidas[kAtrasoMs];
    std::printf("consulta ftp: idas e voltas por arquivo: produto %.1f, piso %.1f\n",
                IdasEVoltas(Mediana(lento.Produto), kArquivosLento, Mediana(rapido.Produto), kArquivos),
                IdasEVoltas(Mediana(lento.Base), kArquivosLento, Mediana(rapido.Base), kArquivos));
  }
  benchmark::Shutdown();
  gLeitura = nullptr;
  leitura.reset();
  return 0;
}
