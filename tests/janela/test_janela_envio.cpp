// The order page's "Envio" sub-page against the operator simulator, with real
// clicks: the generated file listed, ticked and sent; and a send that stalls,
// during which the window keeps serving events and takes no second click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "JanelaArmazem.h"
#include "MudaConfigArmazem.h"
#include "NelAguarde.h"
#include "NelDatabase.h"
#include "NelDialogoArquivo.h"
#include "NelDialogosJanela.h"
#include "NelLeituraDeFora.h"
#include "NelPastas.h"
#include "Pier8Servidores.h"
#include "SimuladorArmazem.h"
#include "TPaginaEnvio.h"
#include "TVisualizaArquivo.h"
#include "TfrmPaginaMercadorias.h"
#include "TfrmPaginaPedidos.h"
#include "TfrmPaginaPier8.h"
#include "TfrmRegistro.h"

namespace {
// Fixture that drives the real window against a simulated operator, one instance per test. Prepara
// opens the window, points it at the simulator and clicks through to an order file listed for
// sending. The tests then click and check the result in several places: the simulator's folders,
// the local folders, the database and the log. Its members are set by Prepara, so p, envio and sim
// stay null in a test that opens the window itself.
struct TJanelaEnvio : TJanelaArmazem {
  TfrmPaginaPedidos* p = nullptr;
  TPaginaEnvio* envio = nullptr;
  // Declared in the derived struct, so it is destroyed before the base's window.
  std::unique_ptr<TSimuladorArmazem> sim;

  TJanelaEnvio() { DefineCursorAguarde(CursorAguardeJanela); }  // the screen's busy cursor
  // The cursor hook is set through a free function and would outlive this fixture, so it is
  // cleared for the next test.
  ~TJanelaEnvio() { DefineCursorAguarde(nullptr); }

  // The order 100001 generated on "Manutenção", then the "Envio" page listed.
  void Prepara(const QStringList& falhas = {}) {
    // Must come first: the pages and the engine below are reached through the opened window.
    Abre(2);
    p = janela->tabSNotaFPedidos;
    envio = p->tabSPedEnvio;
    TCorpEM& motor = *janela->oCorpEM;
    // The simulator takes the login from the engine's own configuration, so both sides agree. Its
    // port is known only once it exists, hence the configuration change after it.
    sim = std::make_unique<TSimuladorArmazem>(motor.Config().FTPUsuario, motor.Config().FTPSenha, falhas);
    MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim->Porta; });
    QTest::mouseClick(p->btnConsPedConsultar, Qt::LeftButton);
    ClicaSel(p->NelDBGridPedidos, janela->oArmazem->CDSPedidos, "NUMERO", "100001");
    QTest::mouseClick(p->btnConsPedGravar, Qt::LeftButton);
    QTabBar* abas = p->pgPed->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    QTest::mouseClick(envio->btnConsultar, Qt::LeftButton);
  }
  QString Status() const {
    // Reads the table itself, not the grid. The text is a header line and then one line per row,
    // so an order without a status gives "STATUS;\n;\n".
    return LeDeFora(*DMEDI->NelDatabase, "SELECT STATUS FROM PEDIDO_001 WHERE NUMERO = '100001'");
  }
  // Adds up the matches in every NelEDI log file. The bytes are decoded as Latin-1, so an accented
  // search text matches only if the log was written that way.
  int VezesNoLog(const QString& texto) const {
    int n = 0;
    for (const QString& nome : QDir(CaminhoNaHome("Log")).entryList({"NelEDI_*.log"}))
      n += QString::fromLatin1(home.LeArquivo("Log/" + nome)).count(texto);
    return n;
  }
};
}  // namespace

TEST(JanelaEnvio, TheTickedOrderFileReachesTheOperatorAndIsMarkedSent) {
  TJanelaEnvio t;
  t.Prepara();
  // Stops here on a wrong count, since the click below needs the file's row.
  ASSERT_EQ(t.envio->grade->model()->rowCount(), 1);
  EXPECT_EQ(t.envio->grade->objectName(), "NelDBGridPedGerados");
  TJanelaArmazem::ClicaSel(t.envio->grade, t.janela->oArmazem->CDSPedEnvio, "NOME", "100001.txt");
  QTest::mouseClick(t.envio->btnEnviar, Qt::LeftButton);

  EXPECT_EQ(t.sim->Arquivos("envio/pedidos"), QStringList{"100001.txt"});
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Enviados/Pedidos/100001.txt")));
  // The status lives in the database, so this shows the send was recorded and not just displayed.
  EXPECT_EQ(t.Status(), "STATUS;\nENVIADO;\n");
  EXPECT_EQ(t.envio->grade->model()->rowCount(), 0);  // the list was loaded again
  // The send is over: its progress box is back to where it started, not left at "(1 de 1)".
  EXPECT_EQ(t.envio->lbProgresso->text(), "Status:");
  EXPECT_TRUE(t.envio->pBarProgresso->text().isEmpty());
  EXPECT_TRUE(t.home.Dialogos().Textos().contains("Arquivo(s) enviado(s) para o ftp e movido para pasta Enviados."));
  // The operator read the file the page sent, against its layout, and answered it.
  EXPECT_EQ(t.sim->Arquivos("confirmacao"), QStringList{"confirmacao_100001.txt"});

  // "Consultar" on the maintenance page reads the answers: confirmed, then picked.
  QTabBar* abas = t.p->pgPed->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
  QTest::mouseClick(t.p->btnConsPedConsultar, Qt::LeftButton);
  TNelRecordSet& pedidos = t.janela->oArmazem->CDSPedidos;
  // Locate also makes the order the current record, which the FieldByName calls below read.
  ASSERT_TRUE(pedidos.Locate("NUMERO", "100001"));
  EXPECT_EQ(pedidos.FieldByName("STATUS").AsString(), "SEPARADO");
  EXPECT_EQ(pedidos.FieldByName("REJEICAO").AsString(), QString::fromUtf8("Separação Pedido"));
  // "Consultar" stored the answer as well: the row read ENVIADO before this click.
  EXPECT_EQ(t.Status(), "STATUS;\nSEPARADO;\n");
}

TEST(JanelaEnvio, AStalledSendKeepsTheWindowServingEventsAndRefusesASecondRun) {
  TJanelaEnvio t;
  t.Prepara({"--trava"});
  // Two seconds without data end the stalled send. The sample below is taken at 500 ms, well
  // inside that wait.
  MudaConfig(*t.janela->oCorpEM, [](TConfigArmazem& c) { c.FTPSemDadosSegundos = 2; });
  TJanelaArmazem::ClicaSel(t.envio->grade, t.janela->oArmazem->CDSPedEnvio, "NOME", "100001.txt");
  // The starting values all fail the checks below, so a timer that never fires during the send
  // cannot pass.
  struct {
    bool serviu = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QString progresso;
  } durante;
  // Armed before the click because that click returns only when the send is over. The timer can
  // fire in between only if the send keeps processing events.
  QTimer::singleShot(500, [&] {
    durante.serviu = true;
    if (QApplication::overrideCursor()) durante.cursor = QApplication::overrideCursor()->shape();
    durante.progresso = t.envio->lbProgresso->text();
    QTest::mouseClick(t.envio->btnEnviar, Qt::LeftButton);  // dropped: one send at a time
    QTest::mouseClick(t.envio->btnConsultar, Qt::LeftButton);
  });
  QTest::mouseClick(t.envio->btnEnviar, Qt::LeftButton);

  EXPECT_TRUE(durante.serviu);
  EXPECT_EQ(durante.cursor, Qt::WaitCursor);
  EXPECT_EQ(durante.progresso, "Enviando 100001.txt (1 de 1)");
  // One start line in the log although the button was clicked twice: the nested click began
  // nothing.
  EXPECT_EQ(t.VezesNoLog("Iniciando o envio dos arquivos."), 1);
  EXPECT_TRUE(t.home.Dialogos().Textos().contains("Não foi possível enviar o arquivo 100001.txt para o FTP."));
  EXPECT_FALSE(QApplication::overrideCursor());
  // A failed send leaves the order without a status and, checked next, its file in the generated
  // folder, ready for another try.
  EXPECT_EQ(t.Status(), "STATUS;\n;\n");
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Pedidos/100001.txt")));
}

TEST(JanelaEnvio, TheGoodsPageSendsItsOneFile) {
  TJanelaEnvio t;
  t.Abre(0);
  TCorpEM& motor = *t.janela->oCorpEM;
  // A local simulator, as Prepara is not used here; declared after t, it is destroyed before the
  // window.
  const TSimuladorArmazem sim(motor.Config().FTPUsuario, motor.Config().FTPSenha);
  MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim.Porta; });
  TfrmPaginaMercadorias* p = t.janela->tabSMercadoria;
  QTest::mouseClick(p->btnConsMercConsultar, Qt::LeftButton);
  TJanelaArmazem::ClicaSel(p->NelDBGridMerc, t.janela->oArmazem->CDSMercadorias, "CODIGO", "1008");
  QTest::mouseClick(p->btnConsMercGravar, Qt::LeftButton);
  // This page writes and sends from the same place, with no list to tick in between.
  QTest::mouseClick(p->btnConsMercEnviar, Qt::LeftButton);
  EXPECT_EQ(sim.Arquivos("envio/mercadorias"), QStringList{"mercadorias.txt"});
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Enviados/Mercadorias/mercadorias.txt")));
  EXPECT_EQ(t.home.Dialogos().Textos().last(),
            "Arquivo de mercadorias enviado para o ftp e movido para pasta enviados.");
}

TEST(JanelaEnvio, TheChosenFileIsPreviewedWithItsFieldsAndFlags) {
  TJanelaEnvio t;
  t.Prepara();
  // No row has been clicked since the listing, so the checks that follow also show that
  // "Consultar" alone previews the first file.
  const TVisualizaArquivo* v = t.envio->visualiza;
  EXPECT_EQ(v->Resumo()->text(), "pedido: ok");
  EXPECT_TRUE(v->Texto()->toPlainText().startsWith("1"));
  EXPECT_TRUE(v->Regua()->text().startsWith("||"));  // the type, then the invoice number

  // A copy with a CEP one digit short, listed after it and reached with the arrow key.
  QByteArray danificado = t.home.LeArquivo("Gerados/Pedidos/100001.txt");
  // Offset 124 counted from zero is position 125 in the hint below. Seven digits and a blank
  // replace eight bytes, so the fields after it keep their positions.
  danificado.replace(124, 8, "0131010 ");
  t.home.EscreveArquivo("Gerados/Pedidos/100099.txt", danificado);
  QTest::mouseClick(t.envio->btnConsultar, Qt::LeftButton);
  t.envio->grade->setFocus();
  QTest::keyClick(t.envio->grade, Qt::Key_Down);
  EXPECT_EQ(v->Resumo()->text().toStdString(), "pedido: 1 pendência(s)");
  // Guards the [0] on the next line: exactly one field is highlighted.
  ASSERT_EQ(v->Texto()->extraSelections().size(), 1);
  EXPECT_EQ(v->Texto()->extraSelections()[0].cursor.selectedText(), "0131010 ");
  // Column 126 falls within the field's positions 125 to 132, so any point of the field gives the
  // hint.
  EXPECT_EQ(v->DicaEm(1, 126).toStdString(), "CEP (posição 125, 8 caracteres): 0131010\nCEP sem 8 dígitos");
  EXPECT_EQ(v->DicaEm(1, 280), "");  // the blanks between the address and its complement

  // The same preview from "Registro", for a file chosen with "Abrir arquivo...".
  auto arquivos = std::make_shared<TNelDialogoArquivoRoteiro>();
  arquivos->Respostas = {CaminhoNaHome("Gerados/Pedidos/100099.txt")};
  // The scripted answer must be in place before the click that asks for a file, and is removed
  // straight after it. The local pointer keeps the record of requests readable.
  DefineDialogoArquivo(arquivos);
  TfrmRegistro* registro = AbreRegistro(t.janela.get());
  QTest::mouseClick(registro->btnRegistroArquivo, Qt::LeftButton);
  DefineDialogoArquivo(nullptr);
  ASSERT_EQ(arquivos->Registro.size(), 1);
  EXPECT_EQ(arquivos->Registro[0].Pasta, CaminhoNaHome("Retorno"));
  // Searched under the log viewer, so it cannot find the "Envio" page's own preview.
  auto* aberto = registro->findChild<TVisualizaArquivo*>();
  ASSERT_NE(aberto, nullptr);
  EXPECT_EQ(aberto->Resumo()->text().toStdString(), "pedido: 1 pendência(s)");
  registro->close();
}

// "Registro" on one order after both partners had it: the Pier8 order message
// and the warehouse file, in one history, newest first.
TEST(JanelaEnvio, OneOrdersHistorySpansBothPartners) {
  TSimuladorPier8 simulador;
  ASSERT_TRUE(simulador.Pronto());
  TJanelaEnvio t;
  // Done before Prepara opens the window, so that the window starts with the simulated service
  // configured.
  ApontaPier8(t.home, simulador.URL, simulador.CertificadoCA);
  t.Prepara();
  TJanelaArmazem::ClicaSel(t.envio->grade, t.janela->oArmazem->CDSPedEnvio, "NOME", "100001.txt");
  QTest::mouseClick(t.envio->btnEnviar, Qt::LeftButton);
  TfrmPaginaPier8* pier8 = t.janela->tabPier8;
  t.janela->pgNelEDI->setCurrentWidget(pier8);
  QTest::mouseClick(pier8->btnPierCons, Qt::LeftButton);
  TJanelaArmazem::ClicaSel(pier8->NelDBGrid, pier8->Pagina().tbPierPed, "NUMERO", "100001");
  // The warehouse send came first and this one second, which is why the newest line expected below
  // belongs to Pier8.
  QTest::mouseClick(pier8->btnPierTrans, Qt::LeftButton);

  QTest::mouseClick(t.janela->findChild<QPushButton*>("btnRegistro"), Qt::LeftButton);
  auto* registro = t.janela->findChild<TfrmRegistro*>();
  ASSERT_NE(registro, nullptr);
  // Typing the number is enough to filter the record set; no button is clicked.
  QTest::keyClicks(registro->edtRegistroPedido, "100001");
  QStringList titulos, mensagens;
  TNelRecordSet& linhas = registro->tbRegistro;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    titulos << linhas.FieldByName("TITULO").AsString();
    mensagens << linhas.FieldByName("MENSAGEM").AsString();
  }
  // value(0) gives an empty string on an empty list, so a missing history fails the check instead
  // of crashing.
  EXPECT_EQ(titulos.value(0), "AtualizaStatusPedido") << titulos.join(", ").toStdString();
  EXPECT_FALSE(mensagens.filter("Pedido Inserido 100001").isEmpty()) << mensagens.join("\n").toStdString();
  EXPECT_FALSE(mensagens.filter("100001.txt").isEmpty()) << mensagens.join("\n").toStdString();
  // The filter must also keep other orders out.
  EXPECT_TRUE(mensagens.filter("100002").isEmpty());
  registro->resize(1200, 500);
  registro->grab().save(PastaBuild() + "/artefatos/registro-historico.png");
  registro->close();
}
