// A grid as the operator sees it, checked and also kept for a look by eye:
// build/artefatos/grid.png (check-box column, stripes, two-column sort, a date being edited).
#include <QDir>

#include "FixtureGrade.h"

namespace {
using TRetrato = TFixtureGrade;

TEST_F(TRetrato, GridToPng) {
  QList<TLinhaTeste> linhas;
  const char* nomes[] = {"ANA PAULA",    "BRUNO COSTA", "CARLA DIAS",     "DANIEL ALVES",
                         "EDUARDA LIMA", "FABIO ROCHA", "GABRIELA MOURA", "HENRIQUE SOUZA"};
  for (int i = 0; i < 8; ++i)
    linhas.append({100 + i % 3, nomes[i], i % 3 ? "N" : "S", QDate(2026, 12, 1 + i), 150.5 * (i + 1),
                   i == 2 ? "entregar somente pela manhã, portão lateral, falar com o porteiro" : ""});
  Monta(linhas);
  janela.resize(760, 330);
  grid->SetZebrado(true);
  grid->SetZeb_Cor1(Qt::white);
  grid->SetZeb_Cor2(QColor(240, 240, 240));
  grid->SetOrdenacao(true);
  grid->SetDestacarLinha(true);
  grid->SetDestL_Cor(QColor(255, 250, 205));
  grid->GetColumn("SEL")->SetTitleCaption("Sel.");
  grid->GetColumn("SEL")->SetWidth(60);
  ClicaTitulo("CODIGO");
  ClicaTitulo("NOME", Qt::ControlModifier);
  ClicaTitulo("NOME", Qt::ControlModifier);
  grid->setCurrentIndex(grid->Modelo()->index(3, Col("DATA")));
  QTest::keyClick(grid, Qt::Key_F2);
  QTest::keyClicks(grid->oData, "1");
  QTest::mouseMove(grid->viewport(), Celula(5, "NOME"));
  QApplication::processEvents();

  // What the operator sees: codes ascending and names descending within a
  // code, stripes, the row under the mouse lit, the date editor over its cell.
  EXPECT_EQ(Coluna("CODIGO"), (QStringList{"100", "100", "100", "101", "101", "101", "102", "102"}));
  EXPECT_EQ(Coluna("NOME"), (QStringList{"GABRIELA MOURA", "DANIEL ALVES", "ANA PAULA", "HENRIQUE SOUZA",
                                         "EDUARDA LIMA", "BRUNO COSTA", "FABIO ROCHA", "CARLA DIAS"}));
  const QImage grade = Retrato();
  EXPECT_EQ(CorCelula(grade, 0, "NOME"), QColor(Qt::white));
  EXPECT_EQ(CorCelula(grade, 1, "NOME"), QColor(240, 240, 240));
  EXPECT_EQ(CorCelula(grade, 5, "NOME"), QColor(255, 250, 205));
  ASSERT_NE(grid->oData, nullptr);
  EXPECT_TRUE(grid->oData->isVisible());
  EXPECT_EQ(grid->oData->geometry().center(), grid->visualRect(grid->Modelo()->index(3, Col("DATA"))).center());

  const QString pasta = PastaBuild() + "/artefatos";
  QDir().mkpath(pasta);
  const QImage img = janela.grab().toImage();
  ASSERT_TRUE(img.save(pasta + "/grid.png"));
}
}  // namespace
