// The order or purchase-invoice page's query in a process of its own,
// optionally killed (SIGKILL) the moment it would rename a handled file into
// "Lidos": after the bookings committed, before the file moved. The embedded
// database opens in one process at a time, so the test that drives it
// creates and reads the ERP through this program too.
//   filho_armazem HOME demo
//   filho_armazem HOME valor SQL                      the first value, on stdout
//   filho_armazem HOME PORTA pedidos|notas-compra [morre]
//   filho_armazem HOME PORTA envia                    every order file of Gerados sent
#include <QCoreApplication>
#include <csignal>

#include "MudaConfigArmazem.h"
#include "NelDemo.h"
#include "NelDriversNativos.h"
#include "NelNumerosC.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "TArmazemPaginas.h"
#include "TClienteFtp.h"
#include "untCorpEM.h"
#include "untDMEDI.h"

namespace {
class TMorreAoRenomear : public IClienteFtp {
 public:
  explicit TMorreAoRenomear(std::unique_ptr<IClienteFtp> real) : FReal(std::move(real)) {}
  void Conecta(const TConfigFtp& config) override { FReal->Conecta(config); }
  void MudaPasta(const QString& pasta) override { FReal->MudaPasta(pasta); }
  TListagemFtp ListaDetalhes() override { return FReal->ListaDetalhes(); }
  qint64 Tamanho(const QString& nome) override { return FReal->Tamanho(nome); }
  void Baixa(const QString& nome, const QString& caminhoLocal) override { FReal->Baixa(nome, caminhoLocal); }
  qint64 Envia(const QString& caminhoLocal, const QString& nomeRemoto) override {
    return FReal->Envia(caminhoLocal, nomeRemoto);
  }
  void Renomeia(const QString&, const QString&) override { std::raise(SIGKILL); }
  void Apaga(const QString& nome) override { FReal->Apaga(nome); }
  void Encerra() override { FReal->Encerra(); }

 private:
  std::unique_ptr<IClienteFtp> FReal;
};
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  DefinePastaHome(args[1]);
  if (args[2] == QLatin1String("demo")) {
    CriaBaseDemo(args[1]);
    return 0;
  }
  TDMEDI dados;
  if (!dados.ConectaBase(CaminhoNaHome(QStringLiteral("EDI.ini")))) return 1;
  if (args[2] == QLatin1String("valor") && args.size() == 4) {
    TNelQuery q;
    q.SetDatabase(dados.NelDatabase);
    q.SQL().Add(args[3]);
    q.Open();
    fputs(q.IsEmpty() ? "" : q.Fields()[0].AsString().toUtf8().constData(), stdout);
    return 0;
  }
  if (args.size() < 4) return 2;
  TCorpEM motor(dados.NelDatabase);
  if (!motor.BuscaDadosINI()) return 1;
  motor.CarregaArqLocal();
  motor.CarregaParametros();
  MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = args[2].toInt(); });
  motor.LigaRetornoArmazem();
  if (args.value(4) == QLatin1String("morre"))
    motor.DefineNovoClienteFtp([] { return std::make_unique<TMorreAoRenomear>(NovoClienteFtp()); });
  TArmazemPaginas paginas(motor);
  TNelProgressoMudo progresso;
  if (args[3] == QLatin1String("envia")) {
    TNelClientDataSet lista;
    motor.CarregarArquivos(lista, tpAPedidos);
    QStringList recusados, ausentes;
    TArmazemPaginas::MarcaPorChave(lista, QStringLiteral("NOME"), {}, recusados, ausentes);
    return TArmazemPaginas::EnviaMarcados(motor, lista, tpAPedidos).Ok() ? 0 : 1;
  }
  if (args[3] == QLatin1String("pedidos")) {
    paginas.ConsultarPedidos(TFiltroPedidos{}, progresso);
  } else {
    TFiltroNotasCompra filtro;
    filtro.Deposito = QStringLiteral("01");
    filtro.SincEstoque = true;
    paginas.ConsultarNotasCompra(filtro, progresso, QStringLiteral("Zandor EDI"));
  }
  return 0;
}
