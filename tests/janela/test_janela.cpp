// The main window on a fresh demo ERP, driven with real input events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "../grid/MenuTeste.h"
#include "JanelaArmazem.h"
#include "NelAplicacao.h"
#include "NelDBGrid.h"
#include "NelDemo.h"
#include "NelDriversNativos.h"
#include "NelExcecao.h"
#include "NelJanelaOcupada.h"
#include "NelLeituraDeFora.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "NelUsuarioErp.h"
#include "Pier8Servidores.h"
#include "TFechaNoSinal.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untDMEDI.h"
#include "untInicio.h"
#include "untLeituraRegistro.h"
#include "untNelEDI.h"

namespace {
// A home with the demo ERP and its EDI.ini, the data module and the window.
struct TJanelaDemo {
  TPastaTeste home;
  std::unique_ptr<TDMEDI> dados;
  std::unique_ptr<TfrmNelEDI> janela;

  explicit TJanelaDemo(bool comDemo = true) {
    if (comDemo) CriaBaseDemo(home.Caminho());
    dados = std::make_unique<TDMEDI>();
    DMEDI = dados.get();
    janela = std::make_unique<TfrmNelEDI>();
  }
  ~TJanelaDemo() {
    janela.reset();
    DMEDI = nullptr;
  }
  int ContaStatusEdi() {
    TNelQuery q;
    q.SetDatabase(DMEDI->NelDatabase);
    q.SQL().Add("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'STATUS_EDI'");
    q.Open();
    return q.FieldByName("N").AsInteger();
  }
};
}  // namespace

TEST(Janela, StartUpAddsStatusEdiOnceAndOnlyOnce) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  EXPECT_EQ(t.ContaStatusEdi(), 1);  // PEDIDO_001 only: the start-up knows no company yet
  // A second start on the same database finds the column and alters nothing.
  t.janela = std::make_unique<TfrmNelEDI>();
  ASSERT_TRUE(t.janela->FormCreate());
  EXPECT_EQ(t.ContaStatusEdi(), 1);
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
  // The demo switches the warehouse pages on; the Pier8 page is active.
  EXPECT_EQ(t.janela->pgNelEDI->count(), 4);
  EXPECT_EQ(t.janela->pgNelEDI->currentWidget(), t.janela->tabPier8);
  EXPECT_EQ(t.janela->windowTitle(), "Zandor EDI");
}

TEST(Janela, MissingSettingsFileShowsBothBoxesAndStops) {
  TJanelaDemo t(false);
  EXPECT_FALSE(t.janela->FormCreate());
  const QStringList textos = t.home.Dialogos().Textos();
  ASSERT_EQ(textos.size(), 2);
  EXPECT_EQ(textos[0], QString::fromUtf8("Arquivo EDI.INI não encontrado."));
  EXPECT_TRUE(textos[1].startsWith(QString::fromUtf8("Não foi possível se conectar na base Erro: \r\n\r\n")));
  EXPECT_EQ(t.home.Dialogos().Registro[0].Titulo, "NelEDI");
  // The log names the path looked at and the way to a first settings file.
  bool explicado = false;
  for (const TLinhaRegistro& l : LeRegistro(PastaRegistro()))
    explicado |=
        l.Mensagem.contains(QDir::toNativeSeparators(t.home.Caminho("EDI.ini"))) && l.Mensagem.contains("nel-edi demo");
  EXPECT_TRUE(explicado);
}

TEST(Janela, CompanyChoiceMovesThePageButNotTheSearches) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  QComboBox* empresas = t.janela->tabPier8->cbEmpresa;
  ASSERT_EQ(empresas->count(), 2);
  EXPECT_TRUE(empresas->itemText(0).startsWith("_001|Zandor"));
  EXPECT_EQ(t.janela->tabPier8->DBLocal("PEDIDO"), "PEDIDO_001");  // selected from code: no company yet
  empresas->setFocus();
  QTest::keyClick(empresas, Qt::Key_Down);  // the user picks the second company
  EXPECT_EQ(t.janela->tabPier8->DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_EQ(t.ContaStatusEdi(), 2);  // its order table got the status column too
  QTest::mouseClick(t.janela->tabPier8->btnPierCons, Qt::LeftButton);
  EXPECT_GT(t.janela->tabPier8->Pagina().tbPierPed.RecordCount(), 0);
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
  EXPECT_TRUE(t.janela->tabPier8->pqPedidoPier->BuscaSQL().join('\n').contains("FROM PEDIDO_001 PED"));
  EXPECT_EQ(t.janela->tabPier8->pqClientePier->BuscaSQL(),
            (QStringList{"SELECT ENTIDADE.CODCLI, ENTIDADE.NOME", "FROM ENTIDADE_001 ENTIDADE "}));
}

TEST(Janela, ClientCodeFillsTheNameKeystrokeByKeystroke) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  QLineEdit* codigo = t.janela->tabPier8->edtCodCliPier;
  codigo->setFocus();
  QTest::keyClicks(codigo, "0000");
  EXPECT_EQ(t.janela->tabPier8->edtDescCliPier->text(), "");
  QTest::keyClick(codigo, '3');
  EXPECT_EQ(t.janela->tabPier8->edtDescCliPier->text(),
            QString::fromUtf8("Loja \"O Barateiro\" Comércio de Roupas Ltda"));
  QTest::keyClick(codigo, '9');  // 000039 does not exist
  EXPECT_EQ(t.janela->tabPier8->edtDescCliPier->text(), "");
}

TEST(Janela, ConsultarListsTheOrdersAndLooksRight) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->resize(1280, 720);
  t.janela->show();
  QTest::mouseClick(t.janela->tabPier8->btnPierCons, Qt::LeftButton);
  TNelRecordSet& pedidos = t.janela->tabPier8->Pagina().tbPierPed;
  ASSERT_TRUE(pedidos.Active());
  EXPECT_GT(pedidos.RecordCount(), 5);
  EXPECT_EQ(t.janela->tabPier8->NelDBGrid->model()->rowCount(), pedidos.RecordCount());
  // The item set follows the current order.
  pedidos.First();
  pedidos.Next();
  TNelRecordSet& itens = t.janela->tabPier8->Pagina().tbPierPedItens;
  ASSERT_GT(itens.RecordCount(), 0);
  for (itens.First(); !itens.Eof(); itens.Next())
    EXPECT_EQ(itens.FieldByName("NUMERO").AsString(), pedidos.FieldByName("NUMERO").AsString());
  QDir().mkpath(PastaBuild() + "/artefatos");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-pier8.png");
}

TEST(Janela, TransmitirMovesTickedOrdersToBlueThenGreen) {
  TSimuladorPier8 simulador;
  ASSERT_TRUE(simulador.Pronto());
  TJanelaDemo t;
  ApontaPier8(t.home, simulador.URL, simulador.CertificadoCA);
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->resize(1280, 720);
  t.janela->show();
  QTest::mouseClick(t.janela->tabPier8->btnPierCons, Qt::LeftButton);

  TNelDBGrid* grade = t.janela->tabPier8->NelDBGrid;
  TNelRecordSet& pedidos = t.janela->tabPier8->Pagina().tbPierPed;
  auto linhaDe = [&](const char* numero) {
    pedidos.Locate("NUMERO", numero);
    return pedidos.RecNo() - 1;
  };
  // The operator ticks two orders in the grid: one pending, one invoiced.
  for (const char* numero : {"100001", "100006"}) {
    const QRect celula = grade->visualRect(grade->model()->index(linhaDe(numero), 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  }
  ASSERT_EQ(pedidos.FieldByName("SEL").AsString(), "S");
  auto corDe = [&](const char* numero) {
    TNelCelula celula{};
    celula.Linha = linhaDe(numero);
    grade->OnDrawColumnCell(grade, {}, 1, grade->Column(1), celula);
    return celula.Texto;
  };
  // What the ERP holds once committed, read through a connection of its own.
  auto statusNoErp = [&](const char* numero) {
    return LeDeFora(*DMEDI->NelDatabase, QString("SELECT STATUS_EDI FROM PEDIDO_001 WHERE NUMERO = '%1'").arg(numero));
  };

  // A filter that hides 100006 leaves it ticked and sent all the same.
  pedidos.SetFilter("NUMERO = '100001'");
  pedidos.SetFiltered(true);
  QTest::mouseClick(t.janela->tabPier8->btnPierTrans, Qt::LeftButton);
  pedidos.SetFiltered(false);
  EXPECT_EQ(corDe("100001"), QColor(Qt::blue));
  EXPECT_EQ(corDe("100006"), QColor(Qt::blue));
  // The page's legend names both colours in the grid's own.
  const QString legenda = t.janela->tabPier8->lblLegendaPier8->text();
  EXPECT_TRUE(legenda.contains(QColor(Qt::blue).name() + "\">&#9632; Pedido enviado")) << legenda.toStdString();
  EXPECT_TRUE(legenda.contains(QColor(Qt::darkGreen).name() + "\">&#9632; Nota fiscal (XML) enviada"))
      << legenda.toStdString();
  // The sent orders are unticked: a second "Transmitir" sends only what is ticked again.
  auto marcado = [&](const char* numero) {
    pedidos.Locate("NUMERO", numero);
    return pedidos.FieldByName("SEL").AsString();
  };
  EXPECT_EQ(marcado("100001"), "N");
  EXPECT_EQ(marcado("100006"), "N");
  EXPECT_FALSE(corDe("100002").isValid());  // not ticked, not sent
  EXPECT_EQ(statusNoErp("100001"), "STATUS_EDI;\n1;\n");
  EXPECT_EQ(statusNoErp("100006"), "STATUS_EDI;\n1;\n");
  EXPECT_EQ(statusNoErp("100002"), "STATUS_EDI;\n;\n");

  // The next run, 100006 ticked again, sends its invoice XML.
  const QRect celula = grade->visualRect(grade->model()->index(linhaDe("100006"), 0));
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
  ASSERT_EQ(marcado("100006"), "S");
  QTest::mouseClick(t.janela->tabPier8->btnPierTrans, Qt::LeftButton);
  EXPECT_EQ(corDe("100006"), QColor(Qt::darkGreen));
  EXPECT_EQ(corDe("100001"), QColor(Qt::blue));
  EXPECT_EQ(statusNoErp("100006"), "STATUS_EDI;\n2;\n");
  EXPECT_EQ(simulador.Requisicoes().size(), 3);
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-transmitido.png");
}

// On a 1024x768 screen the window takes the whole screen and no more, and the
// three buttons sit inside it where a click reaches them.
TEST(Janela, FitsA1024x768ScreenWithEveryButtonInReach) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  const QRect tela(0, 0, 1024, 768);
  t.janela->resize(tela.size());
  t.janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(t.janela.get()));
  EXPECT_TRUE(tela.contains(QRect(QPoint(), t.janela->minimumSizeHint()))) << t.janela->minimumSizeHint().width();
  EXPECT_TRUE(tela.contains(QRect(QPoint(), t.janela->minimumSize()))) << t.janela->minimumSize().width();
  EXPECT_EQ(t.janela->size(), tela.size());
  TfrmPaginaPier8* pagina = t.janela->tabPier8;
  EXPECT_GT(pagina->NelDBGrid->height(), 300);  // the filters leave the grid most of the page
  for (QPushButton* botao : {pagina->btnPierCons, pagina->btnPierTrans, pagina->btnPierFechar}) {
    const QRect area(botao->mapTo(t.janela.get(), QPoint()), botao->size());
    EXPECT_TRUE(t.janela->rect().contains(area)) << botao->text().toStdString();
    EXPECT_EQ(t.janela->childAt(area.center()), botao) << botao->text().toStdString();
  }
  // Clicked where they are shown: Consultar lists the orders, Fechar closes the window.
  auto clica = [&](QPushButton* botao) {
    QTest::mouseClick(t.janela->windowHandle(), Qt::LeftButton, {},
                      botao->mapTo(t.janela.get(), botao->rect().center()));
  };
  clica(pagina->btnPierCons);
  EXPECT_GT(pagina->Pagina().tbPierPed.RecordCount(), 5);
  QDir().mkpath(PastaBuild() + "/artefatos");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-1024x768.png");
  clica(pagina->btnPierFechar);
  EXPECT_FALSE(t.janela->isVisible());
}

// An EDI.ini copied from another user: its protected key cannot be opened here.
TEST(Janela, DamagedProtectedKeyIsReportedAndTheWindowGoesOn) {
  TJanelaDemo t;
  QString ini = QString::fromUtf8(t.home.LeArquivo("EDI.ini"));
  ini.replace(QRegularExpression("APIKey=[^\r\n]*"), "APIKey=NELSEC1:" + QString(60, 'A'));
  t.home.EscreveArquivo("EDI.ini", ini.toUtf8());
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  const QString erro =
      QString::fromUtf8("Não foi possível abrir o valor protegido de APIKey da seção Pier8 no EDI.ini.");
  ASSERT_EQ(t.home.Dialogos().Textos(), QStringList{erro});
  EXPECT_EQ(t.home.Dialogos().Registro[0].Titulo, "Zandor EDI");
  QTest::mouseClick(t.janela->tabPier8->btnPierCons, Qt::LeftButton);
  EXPECT_GT(t.janela->tabPier8->Pagina().tbPierPed.RecordCount(), 5);
  // "Transmitir" says it again instead of sending without the key.
  t.janela->tabPier8->Pagina().SelecionaTodos();
  QTest::mouseClick(t.janela->tabPier8->btnPierTrans, Qt::LeftButton);
  EXPECT_EQ(t.home.Dialogos().Textos(), (QStringList{erro, erro}));
  EXPECT_TRUE(t.janela->isVisible());
}

namespace {
// A handler that fails the way a careless one would.
class TFalhaNoEvento : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw ENelErro(QString::fromUtf8("Falha de teste no tratador"));
    if (e->type() == QEvent::User + 1) throw std::runtime_error("falha padrao");
    return QObject::event(e);
  }
};
}  // namespace

TEST(Janela, AnErrorNoHandlerCatchesEndsInTheGeneralErrorReport) {
  TPastaTeste home;
  TFalhaNoEvento objeto;
  QEvent primeiro(QEvent::User), segundo(QEvent::Type(QEvent::User + 1));
  QCoreApplication::sendEvent(&objeto, &primeiro);
  QCoreApplication::sendEvent(&objeto, &segundo);
  EXPECT_EQ(home.Dialogos().Textos(), (QStringList{QString::fromUtf8("Falha de teste no tratador"), "falha padrao"}));
  EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "Zandor EDI");
  EXPECT_EQ(home.Dialogos().Registro[0].Icone, TNelIcone::Erro);
}

// SIGTERM in the window's own process, after the embedded engine attached: the
// engine's own handler would shut the connection down and leave the window up.
// The signal is the close button's close: dropped during a run and under a
// modal box, the connection usable all along.
TEST(Janela, TerminationSignalClosesLikeTheCloseButtonAndKeepsTheConnection) {
  TJanelaDemo t;
  new TFechaNoSinal(t.janela.get());
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  {
    TJanelaOcupada ocupada(t.janela.get());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.janela->isVisible()) << "a run in progress keeps the window";
    EXPECT_EQ(t.ContaStatusEdi(), 1);
  }
  {
    QDialog caixa(t.janela.get());
    caixa.setWindowModality(Qt::ApplicationModal);
    caixa.show();
    ASSERT_EQ(std::raise(SIGINT), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.janela->isVisible()) << "a modal box keeps the window";
  }
  ASSERT_EQ(std::raise(SIGTERM), 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(t.janela->isVisible());
  EXPECT_EQ(t.ContaStatusEdi(), 1) << "the connection stays usable until the process leaves";
}

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TNelAplicacao app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

TEST(Janela, AHiddenColumnStaysHiddenWhenItsUserOpensTheWindowAgain) {
  // The ERP user of this test only.
  QTemporaryDir configuracao;
  const QByteArray anterior = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
  GravaUsuarioErp("ANA");
  TJanelaDemo t;
  const auto visiveis = [&t] {
    TNelDBGrid* grade = t.janela->tabPier8->NelDBGrid;
    QStringList campos;
    for (int v = 0; v < grade->ColumnCount(); ++v)
      if (TNelColumn* c = grade->Column(grade->horizontalHeader()->logicalIndex(v)); c->Visible())
        campos << c->FieldName();
    return campos;
  };
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  const QStringList todas = visiveis();
  TNelDBGrid* grade = t.janela->tabPier8->NelDBGrid;
  QHeaderView* titulos = grade->horizontalHeader();
  const int nome = grade->GetColumn("NOME")->Index();
  const QPoint titulo(titulos->sectionViewportPosition(nome) + 5, titulos->height() / 2);
  ASSERT_TRUE(Escolhe(PressionaDireito(grade, titulos->viewport(), titulo), {"Ocultar coluna"}));

  t.janela = std::make_unique<TfrmNelEDI>();
  ASSERT_TRUE(t.janela->FormCreate());
  QStringList esperadas = todas;
  esperadas.removeAll("NOME");
  EXPECT_EQ(visiveis(), esperadas);

  // The demo keeps a layout of its own for ADMIN.
  GravaUsuarioErp("ADMIN");
  t.janela = std::make_unique<TfrmNelEDI>();
  ASSERT_TRUE(t.janela->FormCreate());
  EXPECT_EQ(visiveis(), (QStringList{"SEL", "NUMERO", "FATURA", "DT_EMISSAO", "CNPJ", "NOME", "NOME_CID", "COD_EST",
                                     "TRANSPORTADORA"}));
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
  qputenv("XDG_CONFIG_HOME", anterior);
}
