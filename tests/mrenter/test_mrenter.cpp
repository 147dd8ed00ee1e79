#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "NelDriversNativos.h"
#include "NelNumerosC.h"
#include "TMREnter.h"
#include "untCpoBusca.h"
#include "untCpoPesquisa.h"

// A search button that counts the searches it is asked to open instead of opening them.
class TPesquisaContada : public TPesquisa {
  Q_OBJECT
 public:
  using TPesquisa::TPesquisa;
  int Aberturas = 0;
  Q_INVOKABLE void AbrePesquisa() { ++Aberturas; }
};

namespace {
struct Janela {
  QWidget janela;
  QWidget* painel = new QWidget(&janela);
  QLineEdit* codigo = new QLineEdit(painel);
  TPesquisaContada* pesquisa = new TPesquisaContada(painel);
  QLineEdit* nome = new QLineEdit(painel);
  QTableWidget* grade = new QTableWidget(3, 2, painel);

  Janela() {
    painel->setObjectName("pnlPier8");
    codigo->setGeometry(10, 10, 80, 21);
    pesquisa->setGeometry(91, 10, 21, 21);  // right next to the code edit, same top
    nome->setGeometry(120, 11, 200, 21);
    grade->setGeometry(10, 60, 300, 100);
    painel->resize(400, 200);
    janela.show();
    QApplication::setActiveWindow(&janela);
  }
};
}  // namespace

TEST(TMREnter, EnterMovesTheFocusLikeTabInListedEdits) {
  Janela j;
  TMREnter enter;
  j.codigo->setFocus();
  QTest::keyClick(j.codigo, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), j.codigo);
  // The grid is not in the list: Enter reaches it unchanged.
  j.grade->setFocus();
  QTest::keyClick(j.grade, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.grade);
  // Switched off, Enter stays where it is.
  enter.Enabled = false;
  j.nome->setFocus();
  QTest::keyClick(j.nome, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), j.nome);
}

TEST(TMREnter, F4OpensTheAdjacentSearchOnly) {
  Janela j;
  TMREnter enter;
  j.codigo->setFocus();
  QTest::keyClick(j.codigo, Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(j.pesquisa->Aberturas, 1);
  j.nome->setFocus();  // no search button next to it
  QTest::keyClick(j.nome, Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(j.pesquisa->Aberturas, 1);
  // A button more than 3 pixels lower does not count.
  j.pesquisa->move(91, 14);
  j.codigo->setFocus();
  QTest::keyClick(j.codigo, Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(j.pesquisa->Aberturas, 1);
}

TEST(TMREnter, ClassNamesOfOurControls) {
  QLineEdit edit;
  QTableWidget grade;
  EXPECT_EQ(TMREnter::NomeClasse(&edit), "TEdit");
  EXPECT_FALSE(TMREnter::ListaPadrao().contains(TMREnter::NomeClasse(&grade)));
  EXPECT_FALSE(TMREnter::ListaPadrao().contains("TDateEdit"));
}

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QApplication> app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "test_mrenter.moc"
