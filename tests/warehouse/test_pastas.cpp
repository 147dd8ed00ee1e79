// Reading the operator's folders against the simulator: a file still being
// written, one without its final line break and one with a short line are
// left for the next run; unreadable listing rows and a folder emptied behind
// the bridge's back are logged; answers are applied in the order written.
#include <QDir>
#include <QFile>

#include "MudaConfigArmazem.h"
#include "NelExcecao.h"
#include "NelPastas.h"
#include "RetornoTeste.h"
#include "TClienteFtp.h"

namespace {
const char* const kPicking = "separacao/separacao_100002.txt";

struct TCasoIncompleto {
  const char* nome;
  QByteArray conteudo;        // of the picking file of order 100002 (code 2, picking cancelled)
  bool cresceNaPausa;         // the operator goes on writing between the two listings
  bool reescritoNaPausa;      // ... or writes it again at the same size: only its time changes
  QByteArray completaDepois;  // appended before the second run
  const char* log;            // logged by the first run
  bool lidoDepois;            // the second run reads it
};

std::vector<TCasoIncompleto> CasosIncompletos() {
  const QByteArray linha = LinhaSeparacao("100002", "2").toLatin1();
  return {
      {"AindaCrescendo", linha + "\r\n", true, false, "",
       "SincronizandoDados|I|O arquivo separacao_100002.txt mudou no FTP entre duas listagens (ainda sendo gravado); "
       "fica para a próxima leitura.|",
       true},
      {"ReescritoComOMesmoTamanho", linha + "\r\n", false, true, "",
       "SincronizandoDados|I|O arquivo separacao_100002.txt mudou no FTP entre duas listagens (ainda sendo gravado); "
       "fica para a próxima leitura.|",
       true},
      {"SemQuebraDeLinhaFinal", linha, false, false, "\r\n",
       "SincronizandoDados|I|O arquivo separacao_100002.txt não termina com quebra de linha (incompleto); fica para a "
       "próxima leitura.|",
       true},
      {"LinhaCurta", linha + "\r\nS100002\r\n", false, false, "",
       "SincronizandoDados|E|A linha 2 do arquivo separacao_100002.txt tem 7 caracteres, menos que os 72 que a leitura "
       "usa; arquivo não tratado.|",
       false},
  };
}

class ArquivoIncompleto : public RetornoTeste, public ::testing::WithParamInterface<TCasoIncompleto> {
 protected:
  QString StatusDaLinha() {
    EXPECT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
    return paginas->CDSPedidos.FieldByName("STATUS").AsString();
  }
  // The same bytes written again an hour later: the size stays, the time moves.
  void Reescreve() {
    QFile f(sim->Raiz() + "/" + kPicking);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    f.seek(0);
    f.write(bytes);
    ASSERT_TRUE(f.flush());  // the write's own time first, then the new one over it
    ASSERT_TRUE(
        f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(3600), QFileDevice::FileModificationTime));
  }
  void Acrescenta(const QByteArray& bytes) {
    QFile f(sim->Raiz() + "/" + kPicking);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
  }
};
}  // namespace

TEST_P(ArquivoIncompleto, FicaParaAProximaLeitura) {
  const TCasoIncompleto& caso = GetParam();
  Acrescenta(caso.conteudo);
  bool cresceu = false;
  motor->DefineEsperaListagem({motor->EsperaListagem().IntervaloMs, [&](int) {
                                 if (caso.cresceNaPausa && !cresceu)
                                   Acrescenta(LinhaSeparacao("100002", "2").toLatin1() + "\r\n");
                                 if (caso.reescritoNaPausa && !cresceu) Reescreve();
                                 cresceu = true;
                               }});

  ConsultaPedidos();
  EXPECT_NE(StatusDaLinha(), "RETORNO");
  EXPECT_TRUE(LinhasLog().contains(caso.log)) << LinhasLog().join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(sim->Raiz() + "/" + kPicking));
  EXPECT_TRUE(QDir(CaminhoNaHome("Retorno/Pedidos")).isEmpty());  // no local copy left behind

  Acrescenta(caso.completaDepois);
  ConsultaPedidos();
  EXPECT_EQ(StatusDaLinha() == "RETORNO", caso.lidoDepois);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ArquivoIncompleto, ::testing::ValuesIn(CasosIncompletos()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(RetornoTeste, ArmazenagemComLinhaCurtaNaoELancada) {
  // The lot is cut short: position 93 is read for 20 characters.
  Coloca("armazenagem", "armazenagem_000012034_002_20261201.txt",
         {LinhaArmazenagem("1002|008", "50", "L2609C").left(98)});
  ConsultaNotasCompra();
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM PA_MOV_001 WHERE NUM_DOCTO = '000012034'"), 0);
  EXPECT_TRUE(sim->Arquivos("armazenagem").contains("armazenagem_000012034_002_20261201.txt"));
  EXPECT_TRUE(
      LinhasLog().contains("SincronizandoDados|E|A linha 1 do arquivo armazenagem_000012034_002_20261201.txt tem 98 "
                           "caracteres, menos que os 112 que a leitura usa; arquivo não tratado.|"));
}

TEST_F(RetornoTeste, PastaQueEsvaziaPelasCostasEAvisadaAMovidaParaLidosNao) {
  Coloca("confirmacaonf", "confirmacaonf_100008.txt", {LinhaConfirmacaoNF("100008", "d")});  // never moved
  Coloca("confirmacao", "confirmacao_100001.txt", {LinhaProcessamento("0", "100001")});      // moved to Lidos
  ConsultaPedidos();
  ASSERT_EQ(sim->Arquivos("confirmacao/Lidos"), QStringList({"confirmacao_100001.txt"}));
  const auto avisos = [&] {
    QStringList a;
    for (const QString& l : LinhasLog())
      if (l.contains("Aviso:")) a << l;
    return a;
  };
  EXPECT_TRUE(avisos().isEmpty());

  ASSERT_TRUE(QFile::remove(sim->Raiz() + "/confirmacaonf/confirmacaonf_100008.txt"));
  ConsultaPedidos();
  EXPECT_EQ(avisos(),
            QStringList({"SincronizandoDados|E|Aviso: a pasta confirmacaonf do FTP não listou nenhum arquivo, "
                         "mas a leitura anterior deixou 1 arquivo(s) nela.|"}));
}

namespace {
// The real client, whose first download of one file breaks off.
class TClienteQueFalhaUmaVez : public IClienteFtp {
 public:
  explicit TClienteQueFalhaUmaVez(QString nome) : FNome(std::move(nome)) {}
  void Conecta(const TConfigFtp& config) override { FReal->Conecta(config); }
  void MudaPasta(const QString& pasta) override { FReal->MudaPasta(pasta); }
  TListagemFtp ListaDetalhes() override { return FReal->ListaDetalhes(); }
  qint64 Tamanho(const QString& nome) override { return FReal->Tamanho(nome); }
  void Baixa(const QString& nome, const QString& local) override {
    if (nome == FNome && !FFalhou) {
      FFalhou = true;
      throw ENelErro("426 Transfer aborted.");
    }
    FReal->Baixa(nome, local);
  }
  qint64 Envia(const QString& local, const QString& remoto) override { return FReal->Envia(local, remoto); }
  void Renomeia(const QString& nome, const QString& novo) override { FReal->Renomeia(nome, novo); }
  void Apaga(const QString& nome) override { FReal->Apaga(nome); }
  void Encerra() override { FReal->Encerra(); }

 private:
  std::unique_ptr<IClienteFtp> FReal = NovoClienteFtp();
  QString FNome;
  bool FFalhou = false;
};
}  // namespace

// The files are downloaded ahead, during the pause between the listings; one
// that fails there is downloaded again in its turn, and the run reads them all.
TEST_F(RetornoTeste, DownloadAdiantadoQueFalhaEFeitoDeNovoNaVezDoArquivo) {
  Coloca("separacao", "separacao_100001.txt", {LinhaSeparacao("100001", "2")});
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  motor->DefineNovoClienteFtp([] { return std::make_unique<TClienteQueFalhaUmaVez>("separacao_100001.txt"); });
  ConsultaPedidos();
  for (const char* numero : {"100001", "100002"}) {
    ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString(numero)));
    EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO") << numero;
  }
  EXPECT_TRUE(QDir(CaminhoNaHome("Retorno/Pedidos")).isEmpty());
}

namespace {
// The same through MLSD and, where the server refuses it, through LIST.
class Listagem : public RetornoTeste, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RetornoTeste::SetUp();
    opcoes = GetParam() ? QStringList{"--sem-mlsd"} : QStringList{};
  }
  void Data(const QString& caminho, const QDateTime& quando) {
    QFile f(sim->Raiz() + "/" + caminho);
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  }
  QStringList opcoes;
};
}  // namespace

TEST_P(Listagem, LinhaIlegivelERegistradaComoVeioEORestoELido) {
  Simulador(opcoes + QStringList{"--linha-estranha", "?rw- estranho separacao_999999.txt"});
  Coloca("separacao", "separacao_100002.txt", {LinhaSeparacao("100002", "2")});
  ConsultaPedidos();
  EXPECT_TRUE(LinhasLog().contains(
      "SincronizandoDados|E|Linha da listagem do FTP não reconhecida (pasta separacao): ?rw- estranho "
      "separacao_999999.txt|"));
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100002")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
}

TEST_P(Listagem, DuasSeparacoesDeUmPedidoNaOrdemEmQueForamGravadas) {
  Simulador(opcoes);
  MudaConfig(*motor, [](TConfigArmazem& c) { c.ParamFAT70 = "N"; });
  // By name the cancellation would come first; the operator wrote it an hour after the picking.
  Coloca("separacao", "separacao_100001_b.txt", {LinhaSeparacao("100001", "1")});
  Coloca("separacao", "separacao_100001_a.txt", {LinhaSeparacao("100001", "2")});
  const QDateTime agora = QDateTime::currentDateTime();
  Data("separacao/separacao_100001_b.txt", agora.addSecs(-7200));
  Data("separacao/separacao_100001_a.txt", agora.addSecs(-3600));
  ConsultaPedidos();
  ASSERT_TRUE(paginas->CDSPedidos.Locate("NUMERO", QString("100001")));
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("STATUS").AsString(), "RETORNO");
  EXPECT_EQ(paginas->CDSPedidos.FieldByName("REJEICAO").AsString(), "Cancelamento Separação Pedido");
  EXPECT_EQ(StatusPedido("100001"), "SEPARADO");
  EXPECT_EQ(sim->Arquivos("separacao/Lidos"), QStringList({"separacao_100001_b.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Formatos, Listagem, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "List" : "Mlsd"); });
