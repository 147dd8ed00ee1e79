// The main window on a fresh demo ERP, driven with real input events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "NelDBGrid.h"
#include "NelDemo.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"
#include "untDMEDI.h"
#include "untInicio.h"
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
  // The warehouse pages are there but hidden; the Pier8 page is active.
  EXPECT_EQ(t.janela->pgNelEDI->count(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(t.janela->pgNelEDI->isTabVisible(i));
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
}

TEST(Janela, CompanyChoiceMovesThePageButNotTheSearches) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  QComboBox* empresas = t.janela->cbEmpresa;
  ASSERT_EQ(empresas->count(), 2);
  EXPECT_TRUE(empresas->itemText(0).startsWith("_001|Zandor"));
  EXPECT_EQ(t.janela->DBLocal("PEDIDO"), "PEDIDO_001");  // selected from code: no company yet
  empresas->setFocus();
  QTest::keyClick(empresas, Qt::Key_Down);  // the user picks the second company
  EXPECT_EQ(t.janela->DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_TRUE(t.janela->pqPedidoPier->BuscaSQL().join('\n').contains("FROM PEDIDO_001 PED"));
  EXPECT_EQ(t.janela->pqClientePier->BuscaSQL(),
            (QStringList{"SELECT ENTIDADE.CODCLI, ENTIDADE.NOME", "FROM ENTIDADE_001 ENTIDADE "}));
}

TEST(Janela, ClientCodeFillsTheNameKeystrokeByKeystroke) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->show();
  QLineEdit* codigo = t.janela->edtCodCliPier;
  codigo->setFocus();
  QTest::keyClicks(codigo, "0000");
  EXPECT_EQ(t.janela->edtDescCliPier->text(), "");
  QTest::keyClick(codigo, '3');
  EXPECT_EQ(t.janela->edtDescCliPier->text(), QString::fromUtf8("Loja \"O Barateiro\" Comércio de Roupas Ltda"));
  QTest::keyClick(codigo, '9');  // 000039 does not exist
  EXPECT_EQ(t.janela->edtDescCliPier->text(), "");
}

TEST(Janela, ConsultarListsTheOrdersAndLooksRight) {
  TJanelaDemo t;
  ASSERT_TRUE(t.janela->FormCreate());
  t.janela->resize(1280, 720);
  t.janela->show();
  QTest::mouseClick(t.janela->btnPierCons, Qt::LeftButton);
  TNelRecordSet& pedidos = t.janela->Pagina().tbPierPed;
  ASSERT_TRUE(pedidos.Active());
  EXPECT_GT(pedidos.RecordCount(), 5);
  EXPECT_EQ(t.janela->NelDBGrid->model()->rowCount(), pedidos.RecordCount());
  // The item set follows the current order.
  pedidos.First();
  pedidos.Next();
  TNelRecordSet& itens = t.janela->Pagina().tbPierPedItens;
  for (itens.First(); !itens.Eof(); itens.Next())
    EXPECT_EQ(itens.FieldByName("NUMERO").AsString(), pedidos.FieldByName("NUMERO").AsString());
  QDir().mkpath(PastaBuild() + "/artefatos");
  t.janela->grab().save(PastaBuild() + "/artefatos/janela-pier8.png");
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
