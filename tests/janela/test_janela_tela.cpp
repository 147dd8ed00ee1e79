// The window on a 1024x768 screen stays within it whatever the operator does:
// no list, file preview or progress text may ask for more room than the
// screen has (a minimum wider than the screen pushes the buttons off it).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "JanelaArmazem.h"
#include "MudaConfigArmazem.h"
#include "SimuladorArmazem.h"
#include "TPaginaEnvio.h"
#include "TVisualizaArquivo.h"
#include "TfrmPaginaMercadorias.h"
#include "TfrmPaginaNotasCompra.h"
#include "TfrmPaginaPedidos.h"
#include "TfrmPaginaPier8.h"

namespace {
const QSize kTela(1024, 768);

struct TJanelaNaTela : TJanelaArmazem {
  std::unique_ptr<TSimuladorArmazem> sim;

  void AbreNaTela() {
    ASSERT_TRUE(janela->FormCreate());
    TCorpEM& motor = *janela->oCorpEM;
    sim = std::make_unique<TSimuladorArmazem>(motor.Config().FTPUsuario, motor.Config().FTPSenha);
    MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim->Porta; });
    janela->resize(kTela);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  }
  // The window's minimum (what its layout asks and what it was given) and its size, after the layouts settle.
  void Confere(const QString& onde) {
    QApplication::processEvents();
    const QSize dica = janela->minimumSizeHint(), minimo = janela->minimumSize();
    EXPECT_TRUE(dica.width() <= kTela.width() && dica.height() <= kTela.height())
        << onde.toStdString() << ": minimumSizeHint " << dica.width() << "x" << dica.height();
    EXPECT_TRUE(minimo.width() <= kTela.width() && minimo.height() <= kTela.height())
        << onde.toStdString() << ": minimumSize " << minimo.width() << "x" << minimo.height();
    EXPECT_EQ(janela->size(), kTela) << onde.toStdString();
  }
  static void ClicaAba(QTabWidget* abas, int aba) {
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(aba).center());
    ASSERT_EQ(abas->currentIndex(), aba);
  }
  static void ClicaCelula(TNelDBGrid* grade, int linha, int coluna) {
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(linha, coluna)).center());
  }
  // "Consultar" on an "Envio" sub-page, then a click on the first file's name: its preview opens below.
  void EscolheArquivo(TPaginaEnvio* envio, const QString& onde) {
    QTest::mouseClick(envio->btnConsultar, Qt::LeftButton);
    Confere(onde + " Consultar");
    ASSERT_GT(envio->grade->model()->rowCount(), 0) << onde.toStdString();
    ClicaCelula(envio->grade, 0, 1);
    EXPECT_FALSE(envio->visualiza->Texto()->toPlainText().isEmpty()) << onde.toStdString();
    Confere(onde + " arquivo escolhido");
  }
};
}  // namespace

TEST(JanelaTela, NoPageOrSubPageWidensTheWindowBeyondTheScreen) {
  TJanelaNaTela t;
  t.AbreNaTela();
  t.Confere("aberta");
  QTabWidget* paginas = t.janela->pgNelEDI;

  TfrmPaginaPier8* pier8 = t.janela->tabPier8;
  QTest::mouseClick(pier8->btnPierCons, Qt::LeftButton);
  t.Confere("Pier8 Consultar");

  TJanelaNaTela::ClicaAba(paginas, 0);
  TfrmPaginaMercadorias* mercadorias = t.janela->tabSMercadoria;
  QTest::mouseClick(mercadorias->btnConsMercConsultar, Qt::LeftButton);
  t.Confere("Mercadorias Consultar");

  // Purchase invoices synchronised with the operator: the longest progress texts of the page.
  TJanelaNaTela::ClicaAba(paginas, 1);
  TfrmPaginaNotasCompra* compras = t.janela->tabSNotaFCompra;
  QTest::keyClicks(compras->Deposito.Codigo, "01");
  compras->cbSincEstoque->setChecked(true);
  QTest::mouseClick(compras->btnConsNFCConsultar, Qt::LeftButton);
  t.Confere("Notas Fiscais de Compra Consultar");
  QLabel* status = compras->lbStatusNotaProgresso;
  EXPECT_FALSE(status->text().isEmpty());
  EXPECT_EQ(status->toolTip(), status->text()) << "the whole text in the tooltip";
  QDir().mkpath(PastaBuild() + "/artefatos");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-notas-compra-1024x768.png");
  ASSERT_GT(compras->NelDBGridNotaCompra->model()->rowCount(), 0);
  TJanelaNaTela::ClicaCelula(compras->NelDBGridNotaCompra, 0, 0);
  QTest::mouseClick(compras->btnConsNFCGravar, Qt::LeftButton);
  TJanelaNaTela::ClicaAba(compras->pgNFC, 1);
  t.Confere("Notas Fiscais de Compra Envio");
  t.EscolheArquivo(compras->tabSNFCEnvio, "Notas Fiscais de Compra Envio");

  TJanelaNaTela::ClicaAba(paginas, 2);
  TfrmPaginaPedidos* pedidos = t.janela->tabSNotaFPedidos;
  QTest::mouseClick(pedidos->btnConsPedConsultar, Qt::LeftButton);
  t.Confere("Pedidos Consultar");
  TJanelaArmazem::ClicaSel(pedidos->NelDBGridPedidos, t.janela->oArmazem->CDSPedidos, "NUMERO", "100001");
  QTest::mouseClick(pedidos->btnConsPedGravar, Qt::LeftButton);
  TJanelaNaTela::ClicaAba(pedidos->pgPed, 1);
  TPaginaEnvio* envio = pedidos->tabSPedEnvio;
  t.EscolheArquivo(envio, "Pedidos Envio");
  // The order file's records are hundreds of characters long: the preview scrolls them, and its
  // ruler moves with the text instead of asking for their width.
  QPlainTextEdit* texto = envio->visualiza->Texto();
  EXPECT_GT(texto->horizontalScrollBar()->maximum(), 0);
  EXPECT_LT(envio->visualiza->Regua()->width(), kTela.width());
  texto->horizontalScrollBar()->setValue(texto->horizontalScrollBar()->maximum());
  t.Confere("Pedidos Envio rolado");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-envio-1024x768.png");
  // The other kinds of the page's "Arquivos": listed (empty or not), each within the screen.
  for (QAbstractButton* tipo : envio->rgArquivos->buttons()) {
    tipo->click();
    QTest::mouseClick(envio->btnConsultar, Qt::LeftButton);
    t.Confere("Pedidos Envio " + tipo->text());
  }

  // Every page again, as the operator goes back to them: the buttons still in reach.
  for (int aba = 0; aba < paginas->count(); ++aba) {
    TJanelaNaTela::ClicaAba(paginas, aba);
    t.Confere(paginas->tabText(aba));
  }
  auto* registro = t.janela->findChild<QPushButton*>("btnRegistro");
  for (QPushButton* botao : {pier8->btnPierCons, pier8->btnPierTrans, pier8->btnPierFechar, registro}) {
    const QRect area(botao->mapTo(t.janela.get(), QPoint()), botao->size());
    EXPECT_TRUE(t.janela->rect().contains(area)) << botao->text().toStdString();
  }
}
