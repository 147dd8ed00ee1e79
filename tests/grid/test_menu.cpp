// The grid's context menu on a client record set, driven with right presses
// and clicks on its entries.
#include <QFile>

#include "FixtureGrade.h"
#include "MenuTeste.h"

namespace {
// Adds to the common grid fixture a right press on a cell and a reading of the column order. The
// tests go through the menu that the press returns, then check the grid's state.
class MenuGrade : public TFixtureGrade {
 protected:
  QMenu* PressionaCelula(int linha, const char* campo) {
    return PressionaDireito(grid, grid->viewport(), Celula(linha, campo));
  }
  // Columns in display order, hidden ones in brackets.
  QStringList Ordem() const {
    QStringList nomes;
    for (int v = 0; v < grid->ColumnCount(); ++v) {
      // Positions on screen are turned into logical numbers, so moved columns are listed where the
      // operator sees them.
      const TNelColumn* c = grid->Column(grid->horizontalHeader()->logicalIndex(v));
      nomes << (c->Visible() ? c->FieldName() : "(" + c->FieldName() + ")");
    }
    return nomes;
  }
};

// The "Word" entry is expected only if TemExportacaoWord holds for the grid class: five formats
// with it, four without.
const QStringList kExportacoes = TemExportacaoWord<TNelDBGrid>() ? QStringList{"Word", "Excel", "Texto", "XML", "HTML"}
                                                                 : QStringList{"Excel", "Texto", "XML", "HTML"};
}  // namespace

TEST_F(MenuGrade, EntriesOfAClientRecordSetAndTheirStates) {
  Monta();
  grid->SetOrdenacao(true);
  QMenu* menu = PressionaCelula(0, "NOME");
  ASSERT_TRUE(menu && menu->isVisible());
  EXPECT_EQ(Entradas(menu), (QStringList{"Limpar ordenação", "Escala de cor", "Ocultar coluna", "Exibir coluna", "-",
                                         "Imprimir", "Exportar para", "Importar"}));
  EXPECT_FALSE(AcaoDe(menu, "Limpar ordenação")->isEnabled()) << "no sort yet";
  EXPECT_TRUE(AcaoDe(menu, "Ocultar coluna")->isEnabled());
  EXPECT_FALSE(AcaoDe(menu, "Exibir coluna")->isEnabled()) << "no hidden column";
  EXPECT_EQ(Entradas(AcaoDe(menu, "Imprimir")->menu()), (QStringList{"Retrato", "Paisagem"}));
  EXPECT_EQ(Entradas(AcaoDe(menu, "Exportar para")->menu()), kExportacoes);
  menu->close();

  // Built again at every press: the entries appear once, "Filtrar" first when switched on.
  ClicaTitulo("NOME");
  // The title click has sorted the grid, which is what makes "Limpar ordenação" available in the
  // next menu.
  ASSERT_TRUE(grid->OrdenacaoAtiva());
  grid->SetFiltrar(true);
  menu = PressionaCelula(1, "VALOR");
  EXPECT_EQ(Entradas(menu).count("Ocultar coluna"), 1);
  EXPECT_EQ(Entradas(menu).value(0), "Filtrar");
  ASSERT_TRUE(Escolhe(menu, {"Limpar ordenação"}));
  EXPECT_FALSE(grid->OrdenacaoAtiva());
  // Clearing the sort brings back the order in which the rows were added, not the order by code.
  EXPECT_EQ(Coluna("CODIGO"), (QStringList{"3", "1", "2"}));

  // Without exports only the column entries stay.
  grid->SetExporta(false);
  grid->SetOrdenacao(false);
  grid->SetFiltrar(false);
  // Each switch takes its own entries away: sorting takes "Limpar ordenação", filtering "Filtrar",
  // and exports take "Imprimir", "Exportar para", "Importar" and the separator before them.
  EXPECT_EQ(Entradas(PressionaCelula(0, "NOME")), (QStringList{"Escala de cor", "Ocultar coluna", "Exibir coluna"}));
}

TEST_F(MenuGrade, AScreensMenuKeepsItsEntriesAndAColumnsMenuComesFirst) {
  Monta();
  grid->SetExporta(false);
  QMenu daTela(&janela);
  daTela.addAction("Abrir pedido");
  grid->SetPopupMenu(&daTela);
  QMenu daColuna(&janela);
  daColuna.addAction("Copiar nome");
  grid->GetColumn("NOME")->SetPopupMenu(&daColuna);

  // The screen's menu is the same object at both presses. The second would show the grid's entries
  // twice if those of the first were not taken out.
  for (int vez = 0; vez < 2; ++vez) {
    QMenu* menu = PressionaCelula(0, "CODIGO");
    EXPECT_EQ(menu, &daTela);
    EXPECT_EQ(Entradas(menu), (QStringList{"Abrir pedido", "-", "Escala de cor", "Ocultar coluna", "Exibir coluna"}))
        << "press " << vez + 1;
    menu->close();
  }
  QMenu* menu = PressionaCelula(0, "NOME");
  // The column's own menu replaces the screen's for that column; the grid's entries are added
  // below it in the same way.
  EXPECT_EQ(menu, &daColuna);
  EXPECT_EQ(Entradas(menu).mid(0, 3), (QStringList{"Copiar nome", "-", "Escala de cor"}));
}

TEST_F(MenuGrade, HidingAndShowingColumns) {
  Monta();
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "NOME"), {"Ocultar coluna"}));
  // A hidden column moves to the end of the order, so the visible ones keep the front places.
  EXPECT_EQ(Ordem(), (QStringList{"CODIGO", "SEL", "DATA", "VALOR", "OBS", "(NOME)"}));
  QMenu* menu = PressionaCelula(0, "VALOR");
  EXPECT_TRUE(AcaoDe(menu, "Exibir coluna")->isEnabled());
  EXPECT_EQ(Entradas(AcaoDe(menu, "Exibir coluna")->menu()), QStringList{"NOME"}) << "one column: no \"Todas\"";
  ASSERT_TRUE(Escolhe(menu, {"Exibir coluna", "NOME"}));
  EXPECT_EQ(Ordem(), (QStringList{"CODIGO", "SEL", "DATA", "NOME", "VALOR", "OBS"})) << "where VALOR stood";

  grid->GetColumn("OBS")->SetTitleCaption("Observação");
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "OBS"), {"Ocultar coluna"}));
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "CODIGO"), {"Ocultar coluna"}));
  menu = PressionaCelula(0, "SEL");
  // The list shows titles where they are set and follows the order of hiding. "Todas" appears
  // because two columns are hidden.
  EXPECT_EQ(Entradas(AcaoDe(menu, "Exibir coluna")->menu()), (QStringList{"Observação", "CODIGO", "-", "Todas"}));
  ASSERT_TRUE(Escolhe(menu, {"Exibir coluna", "Todas"}));
  // The press was on SEL, then the first column, so both return in front of it, in the order in
  // which they were hidden.
  EXPECT_EQ(Ordem(), (QStringList{"OBS", "CODIGO", "SEL", "DATA", "NOME", "VALOR"}));
}

TEST_F(MenuGrade, APressOffTheColumnsCannotHide) {
  Monta();
  // The window is made wider than the columns so that there is empty space to press on at the
  // right. The events are processed first because the cases below read positions from the new
  // layout.
  janela.resize(1800, 300);
  QApplication::processEvents();
  PressionaCelula(0, "DATA")->close();
  const int pressionada = grid->iColumnIndex;
  // A press on a real column sets the number that the presses off the columns must leave alone.
  ASSERT_EQ(pressionada, Col("DATA"));
  struct Caso {
    const char* nome;
    QWidget* alvo;
    QPoint ponto;
  } casos[] = {
      {"indicator", grid->verticalHeader()->viewport(), QPoint(5, grid->rowViewportPosition(1) + 5)},
      {"right of the last column", grid->viewport(), QPoint(grid->viewport()->width() - 5, 5)},
  };
  for (const Caso& caso : casos) {
    QMenu* menu = PressionaDireito(grid, caso.alvo, caso.ponto);
    ASSERT_TRUE(menu) << caso.nome;
    EXPECT_FALSE(AcaoDe(menu, "Ocultar coluna")->isEnabled()) << caso.nome;
    EXPECT_EQ(grid->iColumnIndex, pressionada) << caso.nome << ": keeps the last pressed column";
    menu->close();
  }
}

TEST_F(MenuGrade, ColourScaleOnAndOff) {
  Monta();
  // The colour before the scale, kept to show at the end that switching it off restores the cell.
  const QColor base = CorCelula(Retrato(), 0, "VALOR");
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "VALOR"), {"Escala de cor"}));
  EXPECT_TRUE(grid->GetColumn("VALOR")->FEscalaCor);
  QImage img = Retrato();
  EXPECT_NE(CorCelula(img, 0, "VALOR"), CorCelula(img, 1, "VALOR")) << "30 and 10 on different shades";
  // The same entry switches the scale off again. It is chosen from another row because the scale
  // belongs to the column, not to the cell.
  ASSERT_TRUE(Escolhe(PressionaCelula(1, "VALOR"), {"Escala de cor"}));
  EXPECT_FALSE(grid->GetColumn("VALOR")->FEscalaCor);
  EXPECT_EQ(CorCelula(Retrato(), 0, "VALOR"), base);

  // The entry can be chosen here too, but it has no effect on this column.
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "SEL"), {"Escala de cor"}));
  EXPECT_FALSE(sel->FEscalaCor) << "not on a check-box column";
}

TEST_F(MenuGrade, ExportAndPrintEntriesRunTheExports) {
  Monta();
  // The file dialog's answers are used in order: the first for the text export, the second for the
  // print. They carry no extension, yet the files checked below end in .txt and .pdf.
  home.DialogoArquivo().Respostas << home.Caminho("pedidos") << home.Caminho("retrato");
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "NOME"), {"Exportar para", "Texto"}));
  EXPECT_TRUE(home.LeArquivo("pedidos.txt").startsWith("CODIGO;NOME;SEL;DATA;VALOR;OBS;\r\n"));
  ASSERT_TRUE(Escolhe(PressionaCelula(0, "NOME"), {"Imprimir", "Retrato"}));
  EXPECT_TRUE(QFile::exists(home.Caminho("retrato.pdf")));
}
