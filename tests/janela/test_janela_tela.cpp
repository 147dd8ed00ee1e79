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
#include <QStyle>
#include <QStyleOptionFrame>

#include "JanelaArmazem.h"
#include "MudaConfigArmazem.h"
#include "NelDateEdit.h"
#include "SimuladorArmazem.h"
#include "TPaginaEnvio.h"
#include "TVisualizaArquivo.h"
#include "TfrmPaginaMercadorias.h"
#include "TfrmPaginaNotasCompra.h"
#include "TfrmPaginaPedidos.h"
#include "TfrmPaginaPier8.h"
#include "TfrmRegistro.h"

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

namespace {
// The room a line edit leaves its text, as QLineEdit paints it: its contents
// rectangle less the text margins (a date edit's button) and 2 pixels a side.
int LarguraUtil(const QLineEdit* edit) {
  QStyleOptionFrame opcao;
  opcao.initFrom(edit);
  opcao.rect = edit->rect();
  opcao.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, edit);
  const QRect conteudo = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, edit);
  return conteudo.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
}

// Every date edit shows a whole dd/mm/yyyy.
void ConfereDatas(QWidget* tela, const QString& onde) {
  const QList<TNelDateEdit*> datas = tela->findChildren<TNelDateEdit*>();
  for (TNelDateEdit* data : datas) {
    if (!data->isVisible()) continue;
    for (const QString& texto : {QStringLiteral("00/00/0000"), data->text()})
      EXPECT_GE(LarguraUtil(data), data->fontMetrics().horizontalAdvance(texto))
          << onde.toStdString() << " " << data->objectName().toStdString() << " '" << texto.toStdString() << "'";
  }
}

// A code or number filter and its field's size in the ERP.
struct TCampoCodigoTela {
  const char* nome;
  int digitos;
};
void ConfereCodigos(QWidget* tela, std::initializer_list<TCampoCodigoTela> campos) {
  for (const TCampoCodigoTela& c : campos) {
    auto* edit = tela->findChild<QLineEdit*>(QString::fromLatin1(c.nome));
    ASSERT_TRUE(edit) << c.nome;
    EXPECT_TRUE(edit->isVisible()) << c.nome;
    EXPECT_GE(LarguraUtil(edit), edit->fontMetrics().horizontalAdvance(QString(c.digitos, QLatin1Char('0'))))
        << c.nome << ": " << c.digitos << " digits in " << edit->width() << " px";
  }
}
}  // namespace

// After "Consultar" on each page at 1024x768, every date edit shows its whole
// date and every code or number filter the longest value of its ERP field.
// The pages' and the log viewer's pictures are kept for a look.
TEST(JanelaTela, DatesAndCodesReadWholeOnEveryPage) {
  TJanelaNaTela t;
  t.AbreNaTela();
  QTabWidget* paginas = t.janela->pgNelEDI;
  const QString pasta = PastaBuild() + "/artefatos/";
  QDir().mkpath(pasta);
  const QString locale = QString::fromLatin1(qgetenv("LC_ALL")).section('.', 0, 0);
  auto foto = [&](QWidget* w, const QString& nome) { w->grab().save(pasta + "tela-" + locale + "-" + nome + ".png"); };

  TfrmPaginaPier8* pier8 = t.janela->tabPier8;
  QTest::mouseClick(pier8->btnPierCons, Qt::LeftButton);
  t.Confere("Pier8 Consultar");
  ConfereDatas(pier8, "Pier8");
  ConfereCodigos(pier8, {{"edtCodCliPier", 5}, {"edtPedidoPier", 12}, {"edtNotaPier", 7}});
  foto(t.janela.get(), "pier8");

  // The Pier8 page's line ("12 pedidos listados") stays with that page.
  auto* linhaPier8 = t.janela->findChild<QLabel*>("lblRodada");
  EXPECT_TRUE(linhaPier8->isVisible());
  TJanelaNaTela::ClicaAba(paginas, 0);
  EXPECT_FALSE(linhaPier8->isVisible());
  QTest::mouseClick(t.janela->tabSMercadoria->btnConsMercConsultar, Qt::LeftButton);
  t.Confere("Mercadorias Consultar");
  ConfereCodigos(t.janela->tabSMercadoria, {{"edtConsMercCodMat", 15}, {"edtCodDeposito", 3}});
  foto(t.janela.get(), "mercadorias");

  TJanelaNaTela::ClicaAba(paginas, 1);
  QTest::mouseClick(t.janela->tabSNotaFCompra->btnConsNFCConsultar, Qt::LeftButton);
  t.Confere("Notas Fiscais de Compra Consultar");
  ConfereDatas(t.janela->tabSNotaFCompra, "Notas Fiscais de Compra");
  ConfereCodigos(
      t.janela->tabSNotaFCompra,
      {{"edtConsNFCFornec", 5}, {"edtConsNFCDeposito", 3}, {"edtConsNFCNotaFiscal", 9}, {"edtConsNFCOrdCompra", 12}});
  foto(t.janela.get(), "notas-compra");

  TJanelaNaTela::ClicaAba(paginas, 2);
  QTest::mouseClick(t.janela->tabSNotaFPedidos->btnConsPedConsultar, Qt::LeftButton);
  t.Confere("Pedidos Consultar");
  ConfereDatas(t.janela->tabSNotaFPedidos, "Pedidos");
  ConfereCodigos(t.janela->tabSNotaFPedidos, {{"edtPedCodCli", 5}, {"edtPedNrPed", 12}, {"edtPedNota", 7}});
  foto(t.janela.get(), "pedidos");

  QTest::mouseClick(t.janela->findChild<QPushButton*>("btnRegistro"), Qt::LeftButton);
  auto* registro = t.janela->findChild<TfrmRegistro*>();
  ASSERT_TRUE(registro);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(registro));
  QApplication::processEvents();
  ConfereDatas(registro, "Registro");
  EXPECT_LE(registro->minimumSizeHint().width(), kTela.width());
  EXPECT_LE(registro->width(), kTela.width());
  EXPECT_GE(registro->edtRegistroTexto->width(), 140) << "the free text has room to be typed";
  ConfereCodigos(registro, {{"edtRegistroPedido", 12}});
  foto(registro, "registro");
  registro->close();
}
