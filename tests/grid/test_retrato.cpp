// Renders a grid as the operator sees it, for a look by eye:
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

  const QString pasta = PastaBuild() + "/artefatos";
  QDir().mkpath(pasta);
  const QImage img = janela.grab().toImage();
  ASSERT_TRUE(img.save(pasta + "/grid.png"));
}
}  // namespace
