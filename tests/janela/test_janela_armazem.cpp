// The three warehouse pages of the main window on a fresh demo ERP, each
// driven along one path with real clicks and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "../grid/MenuTeste.h"
#include "JanelaArmazem.h"
#include "MudaConfigArmazem.h"
#include "NelDBGrid.h"
#include "NelDemo.h"
#include "NelEditGridPesquisa.h"
#include "NelPastas.h"
#include "NelTestSupport.h"
#include "SimuladorArmazem.h"
#include "TfrmPaginaMercadorias.h"
#include "TfrmPaginaNotasCompra.h"
#include "TfrmPaginaPedidos.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untDMEDI.h"
#include "untNelEDI.h"

// The first window lives in an inner block so that it is destroyed before the second is built with
// the interchange off. The checks mirror each other: the same three tabs and the same engine
// pointer, once present and once absent.
TEST(JanelaArmazem, PagesShowOnlyWhenTheInterchangeIsSwitchedOn) {
  {
    TJanelaArmazem t;
    ASSERT_TRUE(t.janela->FormCreate());
    // Tabs 0 to 2 are the warehouse pages, goods, purchase invoices and orders, the same numbers
    // the other tests hand to Abre. The Pier8 page is the one in front even when these three show.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.janela->pgNelEDI->isTabVisible(i));
    EXPECT_TRUE(t.janela->oCorpEM);
    EXPECT_EQ(t.janela->pgNelEDI->currentWidget(), t.janela->tabPier8);
  }
  TJanelaArmazem desligado(false);
  ASSERT_TRUE(desligado.janela->FormCreate());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(desligado.janela->pgNelEDI->isTabVisible(i));
  // With the interchange off the engine pointer stays null and no box appears. The tests below
  // dereference oCorpEM without a check because their fixture has it switched on.
  EXPECT_FALSE(desligado.janela->oCorpEM);
  EXPECT_TRUE(desligado.home.Dialogos().Registro.isEmpty());
}

TEST(JanelaArmazem, GoodsPageLooksUpTheCodeAndLists) {
  TJanelaArmazem t;
  t.Abre(0);
  TfrmPaginaMercadorias* p = t.janela->tabSMercadoria;
  // Typing alone must fill the description; no search button is pressed. The code left in the
  // field then limits what "Consultar" lists.
  QTest::keyClicks(p->Material.Codigo, "1008");
  EXPECT_EQ(p->Material.Descricao->text(), QString::fromUtf8("Camisa Polo Piquê"));
  QTest::mouseClick(p->btnConsMercConsultar, Qt::LeftButton);
  EXPECT_EQ(p->NelDBGridMerc->model()->rowCount(), 2);  // colours 003 and 007
  // Both listed rows carry code 1008, so the row to tick is picked by its colour instead.
  TJanelaArmazem::ClicaSel(p->NelDBGridMerc, t.janela->oArmazem->CDSMercadorias, "COR", "007");
  QTest::mouseClick(p->btnConsMercGravar, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Mercadorias/mercadorias.txt")));
  // Comparing the whole list of boxes also proves that the lookup and the query before it raised
  // none.
  EXPECT_EQ(t.home.Dialogos().Textos(), QStringList{"Arquivo gerado com sucesso."});
}

TEST(JanelaArmazem, GoodsPageFindsAProductByWordsOfItsDescription) {
  TJanelaArmazem t;
  t.Abre(0);
  // Qt gives a widget the keyboard focus only while its window is active, and activation may
  // arrive later through the event loop, hence the wait before setFocus.
  QApplication::setActiveWindow(t.janela.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.janela.get()));
  TfrmPaginaMercadorias* p = t.janela->tabSMercadoria;
  EXPECT_EQ(p->edtProcuraMerc->EditLabel()->text(), "Procurar");
  p->edtProcuraMerc->setFocus();
  // The words are in lower case, in the reverse order of "Cinto Couro Legítimo" and joined by a
  // hyphen, and must still find that one product. The Down key then opens the result grid.
  QTest::keyClicks(p->edtProcuraMerc, "couro-cinto");
  QTest::keyClick(p->edtProcuraMerc, Qt::Key_Down);
  ASSERT_TRUE(p->edtProcuraMerc->GridAberto());
  EXPECT_EQ(p->edtProcuraMerc->GridConsulta()->model()->rowCount(), 1);
  // Return goes to the drop-down grid, not to the edit, and takes its current row. The choice must
  // reach both the code and the description of the page's product field.
  QTest::keyClick(p->edtProcuraMerc->GridConsulta(), Qt::Key_Return);
  EXPECT_EQ(p->Material.Codigo->text(), "1010");
  EXPECT_EQ(p->Material.Descricao->text(), QString::fromUtf8("Cinto Couro Legítimo"));
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
}

// "Procurar" chooses 1008, then the search button beside "Código" 1002: the
// operator's last choice stays when the focus moves on to the grid.
TEST(JanelaArmazem, GoodsPageKeepsTheLastChoiceWhicheverControlMadeIt) {
  TJanelaArmazem t;
  t.Abre(0);
  QApplication::setActiveWindow(t.janela.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.janela.get()));
  TfrmPaginaMercadorias* p = t.janela->tabSMercadoria;
  p->edtProcuraMerc->setFocus();
  QTest::keyClicks(p->edtProcuraMerc, "polo");
  QTest::keyClick(p->edtProcuraMerc, Qt::Key_Down);
  ASSERT_TRUE(p->edtProcuraMerc->GridAberto());
  QTest::keyClick(p->edtProcuraMerc->GridConsulta(), Qt::Key_Return);
  ASSERT_EQ(p->Material.Codigo->text(), "1008");

  // Queued before the click because the click opens the search form and the code is checked as
  // soon as it returns: the timer fires in the event loop that runs while the form is open, and
  // picks the product there.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(frmCpoBusca);
    ASSERT_TRUE(frmCpoBusca->QryBusca.Locate("CODIGO", "1002"));
    QTest::keyClick(frmCpoBusca->DBGrid1, Qt::Key_Return);
  });
  QTest::mouseClick(p->Material.Pesquisa, Qt::LeftButton);
  EXPECT_EQ(p->Material.Codigo->text(), "1002");
  QApplication::setActiveWindow(t.janela.get());  // back from the search form, as a window manager does
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.janela.get()));
  QTest::mouseClick(p->btnConsMercConsultar, Qt::LeftButton);
  // This click takes the focus to the grid. If "Procurar" put its own earlier choice back at that
  // point, the code would read 1008 again instead of 1002.
  TJanelaArmazem::ClicaSel(p->NelDBGridMerc, t.janela->oArmazem->CDSMercadorias, "CODIGO", "1002");
  EXPECT_EQ(p->Material.Codigo->text(), "1002");
  EXPECT_EQ(t.janela->oArmazem->CDSMercadorias.FieldByName("CODIGO").AsString(), "1002");

  // A new search of "Procurar" is a new choice again.
  p->edtProcuraMerc->setFocus();
  // Selecting everything makes the typed text replace whatever the edit still holds. The search is
  // the same "polo" as the first time, so this also shows that repeating an earlier search counts
  // as a new choice and replaces 1002.
  p->edtProcuraMerc->selectAll();
  QTest::keyClicks(p->edtProcuraMerc, "polo");
  QTest::keyClick(p->edtProcuraMerc, Qt::Key_Down);
  ASSERT_TRUE(p->edtProcuraMerc->GridAberto());
  QTest::keyClick(p->edtProcuraMerc->GridConsulta(), Qt::Key_Return);
  EXPECT_EQ(p->Material.Codigo->text(), "1008");
  EXPECT_TRUE(t.home.Dialogos().Registro.isEmpty()) << t.home.Dialogos().Textos().join('\n').toStdString();
}

TEST(JanelaArmazem, PurchaseInvoicePageAsksForTheEntryDepositBeforeSynchronising) {
  TJanelaArmazem t;
  t.Abre(1);
  TfrmPaginaNotasCompra* p = t.janela->tabSNotaFCompra;
  // A check box reacts only on its box and label, and the widget can be wider than both, so the
  // click lands 8 pixels from the left edge, halfway down, and not in the centre.
  QTest::mouseClick(p->cbSincEstoque, Qt::LeftButton, {}, QPoint(8, p->cbSincEstoque->height() / 2));
  ASSERT_TRUE(p->cbSincEstoque->isChecked());
  QTest::mouseClick(p->btnConsNFCConsultar, Qt::LeftButton);
  // Fatal on a wrong count, because the next lines read the first entry of the list.
  ASSERT_EQ(t.home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(t.home.Dialogos().Registro[0].Texto,
            "Depósito Inválido. Necessário informar o depósito de entrada para sincronizar o estoque.");
  EXPECT_EQ(t.home.Dialogos().Registro[0].Titulo, "Zandor EDI");
  EXPECT_EQ(t.janela->focusWidget(), p->Deposito.Codigo);
  // The refusal comes before the query, so the grid is still empty. The focus already sits on the
  // deposit code, and once "01" is typed there the same button goes through.
  EXPECT_EQ(p->NelDBGridNotaCompra->model()->rowCount(), 0);
  QTest::keyClicks(p->Deposito.Codigo, "01");
  QTest::mouseClick(p->btnConsNFCConsultar, Qt::LeftButton);
  EXPECT_EQ(p->NelDBGridNotaCompra->model()->rowCount(), 2);  // invoices with items in deposit 01
}

TEST(JanelaArmazem, OrderPageTicksAnOrderAndWritesItsFile) {
  TJanelaArmazem t;
  t.Abre(2);
  TfrmPaginaPedidos* p = t.janela->tabSNotaFPedidos;
  TCorpEM& motor = *t.janela->oCorpEM;
  // The simulator is given the user and password the engine already has, so the login matches. Its
  // port is known only once it exists, so the configuration is changed after this line and before
  // "Consultar", which contacts the FTP server.
  const TSimuladorArmazem sim(motor.Config().FTPUsuario, motor.Config().FTPSenha);  // no answers waiting
  MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim.Porta; });
  QTest::mouseClick(p->btnConsPedConsultar, Qt::LeftButton);
  // The run is over: its progress box is back to where it started.
  EXPECT_EQ(p->lbStatusProgresso->text(), "Status:");
  EXPECT_TRUE(p->pBarStatus->text().isEmpty()) << p->pBarStatus->text().toStdString();
  TNelRecordSet& pedidos = t.janela->oArmazem->CDSPedidos;
  EXPECT_EQ(p->NelDBGridPedidos->model()->rowCount(), pedidos.RecordCount());
  EXPECT_GT(pedidos.RecordCount(), 5);
  TJanelaArmazem::ClicaSel(p->NelDBGridPedidos, pedidos, "NUMERO", "100008");  // sent already: refused
  EXPECT_EQ(pedidos.FieldByName("SELECIONAR").AsString(), "N");
  TJanelaArmazem::ClicaSel(p->NelDBGridPedidos, pedidos, "NUMERO", "100001");
  EXPECT_EQ(pedidos.FieldByName("SELECIONAR").AsString(), "S");
  // The item grid follows the order just clicked: these are the three items of 100001.
  EXPECT_EQ(p->NelDBGridPedidosItens->model()->rowCount(), 3);
  QTest::mouseClick(p->btnConsPedGravar, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Pedidos/100001.txt")));
  // 100008 refused its tick, so "Gravar" must leave it out; only 100001 gets a file.
  EXPECT_FALSE(QFile::exists(CaminhoNaHome("Gerados/Pedidos/100008.txt")));
  EXPECT_EQ(t.home.Dialogos().Textos(), QStringList{"Arquivo gerado com sucesso."});
}

// The operator's server refuses the password, then is not there at all: the
// box says so in Portuguese, with the server's own reply, under a warning.
TEST(JanelaArmazem, OrderPageTellsAnFtpFailureInPortugueseUnderAWarning) {
  TJanelaArmazem t;
  t.Abre(2);
  TfrmPaginaPedidos* p = t.janela->tabSNotaFPedidos;
  TCorpEM& motor = *t.janela->oCorpEM;
  const TSimuladorArmazem sim(motor.Config().FTPUsuario, motor.Config().FTPSenha);
  // The first case has the right port and a wrong password, the second the right password and port
  // 1, where the simulator does not listen. The table copies the real password before the loop
  // starts, so it survives the first pass writing "errada" into the configuration.
  const struct {
    int porta;
    QString senha;
    QString causa;
    QString resposta;
  } casos[] = {{sim.Porta, "errada", QString::fromUtf8("o servidor FTP recusou o usuário ou a senha"), "(530 "},
               {1, motor.Config().FTPSenha, QString::fromUtf8("não foi possível conectar ao servidor FTP"), ""}};
  for (const auto& c : casos) {
    MudaConfig(motor, [&](TConfigArmazem& cfg) {
      cfg.FTPPorta = c.porta;
      cfg.FTPSenha = c.senha;
    });
    // Emptied on each pass so that first() below is the box of this case and not one left from the
    // case before.
    t.home.Dialogos().Registro.clear();
    QTest::mouseClick(p->btnConsPedConsultar, Qt::LeftButton);
    ASSERT_FALSE(t.home.Dialogos().Registro.isEmpty()) << c.causa.toStdString();
    const auto& caixa = t.home.Dialogos().Registro.first();
    EXPECT_TRUE(caixa.Texto.contains(c.causa)) << caixa.Texto.toStdString();
    EXPECT_TRUE(caixa.Texto.contains(c.resposta)) << caixa.Texto.toStdString();
    EXPECT_EQ(caixa.Icone, TNelIcone::Aviso) << caixa.Texto.toStdString();
  }
}

namespace {
// A column title the operator reads as a word: not a field name in capitals
// (an abbreviation of up to three letters, CEP or UF, is one).
bool TituloLegivel(const QString& titulo) {
  // "Pedido" passes because it differs from its upper-case form, and "CEP" because it has only
  // three letters. "NUMERO" fails as six capitals, and "COD_EST" fails on the underscore alone.
  return !titulo.contains('_') && (titulo != titulo.toUpper() || titulo.size() <= 3);
}
}  // namespace

TEST(JanelaArmazem, GridsAndTheDropDownSearchTitleTheirColumnsInPortuguese) {
  TJanelaArmazem t;
  t.Abre(0);
  QApplication::setActiveWindow(t.janela.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.janela.get()));
  for (const char* nome : {"NelDBGridMerc", "NelDBGridNotaCompra", "NelDBGridItensCompra", "NelDBGridPedidos",
                           "NelDBGridPedidosItens", "NelDBGridNotas"}) {
    // The search by object name goes through all descendants of the window, so grids on pages that
    // are not in front are found too.
    auto* grade = t.janela->findChild<TNelDBGrid*>(nome);
    ASSERT_TRUE(grade) << nome;
    // Goes over every column, hidden ones included, since the user can bring those back with their
    // titles.
    for (int c = 0; c < grade->ColumnCount(); ++c)
      EXPECT_TRUE(TituloLegivel(grade->Column(c)->TitleCaption()))
          << nome << ": " << grade->Column(c)->TitleCaption().toStdString();
  }
  TfrmPaginaMercadorias* p = t.janela->tabSMercadoria;
  p->edtProcuraMerc->setFocus();
  QTest::keyClicks(p->edtProcuraMerc, "polo");
  QTest::keyClick(p->edtProcuraMerc, Qt::Key_Down);
  ASSERT_TRUE(p->edtProcuraMerc->GridAberto());
  QAbstractItemModel* lista = p->edtProcuraMerc->GridConsulta()->model();
  QStringList titulos;
  for (int c = 0; c < lista->columnCount(); ++c) titulos << lista->headerData(c, Qt::Horizontal).toString();
  // An exact comparison, so the number of columns and their order are fixed as well as the
  // wording.
  EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), "Unidade"}));
}

// The order grid sorted by a title click and filtered: each tick and colour
// stays with its order, the status bar counts the ticked orders the filter
// hides, and "Gravar" writes every ticked order, hidden or not.
TEST(JanelaArmazem, OrderGridSortsAndFiltersWithTicksAndColoursOnTheirOrders) {
  TJanelaArmazem t;
  t.Abre(2);
  TfrmPaginaPedidos* p = t.janela->tabSNotaFPedidos;
  TCorpEM& motor = *t.janela->oCorpEM;
  const TSimuladorArmazem sim(motor.Config().FTPUsuario, motor.Config().FTPSenha);
  MudaConfig(motor, [&](TConfigArmazem& c) { c.FTPPorta = sim.Porta; });
  QTest::mouseClick(p->btnConsPedConsultar, Qt::LeftButton);
  TNelDBGrid* grade = p->NelDBGridPedidos;
  TNelRecordSet& pedidos = t.janela->oArmazem->CDSPedidos;
  for (const char* n : {"100001", "100002"}) TJanelaArmazem::ClicaSel(grade, pedidos, "NUMERO", n);

  // A click on "Pedido", twice: the newest order first.
  const int coluna = grade->GetColumn("NUMERO")->Index();
  // The click point is computed from the header's own geometry and lies in the middle of the
  // section, away from the edges, where a press would start a resize.
  QHeaderView* titulos = grade->horizontalHeader();
  const QPoint titulo(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                      titulos->height() / 2);
  // The first click sorts ascending and the second turns it round, so 100001 must end up on a
  // later row than 100016.
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, titulo);
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, titulo);
  auto linhaDe = [&](const char* numero) {
    const int campo = pedidos.FieldByName("NUMERO").Index();
    // Scans in the current sort and filter order, so the result is also the row in the grid's
    // model. Rows move with each sort or filter, which is why the helpers below ask again every
    // time and keep no row number.
    for (int l = 0; l < pedidos.RecordCount(); ++l)
      if (pedidos.Valor(l, campo).toString() == numero) return l;
    return -1;
  };
  ASSERT_GT(linhaDe("100001"), linhaDe("100016")) << "sorted, newest first";
  auto marcado = [&](const char* numero) {
    return grade->model()->index(linhaDe(numero), 0).data(Qt::EditRole).toString() == "S";  // the box's value
  };
  auto cor = [&](const char* numero) {
    // Calls the grid's drawing handler directly and reads the text colour it sets, so no pixels
    // are compared. The cell starts value-initialised, and a colour the handler leaves alone stays
    // invalid.
    TNelCelula celula{};
    celula.Linha = linhaDe(numero);
    grade->OnDrawColumnCell(grade, {}, 1, grade->Column(1), celula);
    return celula.Texto;
  };
  EXPECT_TRUE(marcado("100001"));
  EXPECT_TRUE(marcado("100002"));
  EXPECT_FALSE(marcado("100003"));
  EXPECT_EQ(cor("100006"), QColor(Qt::darkGreen));  // SEPARADO
  EXPECT_NE(cor("100001"), QColor(Qt::darkGreen));

  // "Filtrar" is in the grid's menu; a filter that leaves 100001 out of sight.
  QMenu* menu = PressionaDireito(grade, grade->viewport(), grade->visualRect(grade->model()->index(0, 2)).center());
  ASSERT_TRUE(menu);
  EXPECT_TRUE(Entradas(menu).contains("Filtrar")) << Entradas(menu).join(',').toStdString();
  menu->close();
  // Set on the record set and not through the menu. Of the two ticked orders 100002 stays in view
  // and 100001 goes out of it; 100006 is in view but not ticked, so the status bar must count
  // exactly 1.
  pedidos.SetFilter("NUMERO = '100002' OR NUMERO = '100006'");
  pedidos.SetFiltered(true);
  EXPECT_TRUE(marcado("100002"));
  EXPECT_EQ(cor("100006"), QColor(Qt::darkGreen));
  auto* ocultos = t.janela->findChild<QLabel*>("lblMarcadosOcultos");
  ASSERT_TRUE(ocultos);
  EXPECT_EQ(ocultos->text(), "1 marcado oculto pelo filtro");
  // isHidden asks about the label's own state, whereas isVisible would also depend on its parents
  // being shown.
  EXPECT_FALSE(ocultos->isHidden());
  // Pressed with the filter still on: a file for 100001 proves that the writing goes by the ticks
  // and not by the rows in sight.
  QTest::mouseClick(p->btnConsPedGravar, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Pedidos/100001.txt")));
  EXPECT_TRUE(QFile::exists(CaminhoNaHome("Gerados/Pedidos/100002.txt")));
  // Without the filter no ticked order is out of sight, so the label must go away by itself.
  pedidos.SetFiltered(false);
  EXPECT_TRUE(ocultos->isHidden());
}
