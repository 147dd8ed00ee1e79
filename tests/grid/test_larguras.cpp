// Default column widths and Qt's own texts in Portuguese, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>

#include "NelDBGrid.h"
#include "NelDateEdit.h"
#include "NelDialogosJanela.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"
#include "NelTestSupport.h"
#include "NelTraducaoQt.h"

namespace {
const QString kCnpj = QStringLiteral("16.180.318/0001-20");
const QString kNome50 = QStringLiteral("MAGAZINE LUIZA COMERCIO DE ELETRODOMESTICOS E MOVE");

// A customer list as "Consultar" lists it: a CNPJ and a 50-character name.
void PreencheClientes(TNelRecordSet& rs) {
  rs.FieldDefs().Add("CNPJ", ftString, 18);
  rs.FieldDefs().Add("NOME", ftString, 50);
  rs.FieldDefs().Add("UF", ftString, 2);
  rs.CreateDataSet();
  rs.Append();
  rs.FieldByName("CNPJ").SetAsString(kCnpj);
  rs.FieldByName("NOME").SetAsString(kNome50);
  rs.FieldByName("UF").SetAsString("SP");
  rs.Post();
}
}  // namespace

// The columns are laid out before the record set arrives (as every page does
// it): the widths still come from the fields once it is there.
TEST(LargurasPadrao, CnpjReadsWholeAndLongNamesStopAtTheCap) {
  TNelRecordSet rs;
  PreencheClientes(rs);
  TNelDBGrid grade;
  grade.resize(900, 300);
  grade.AddColumn("CNPJ", "CNPJ");
  grade.AddColumn("NOME", "Nome");
  grade.AddColumn("UF", "Unidade da Federação");
  grade.SetDataSet(&rs);
  grade.show();
  const QFontMetrics fm = grade.fontMetrics();

  const int cnpj = grade.columnWidth(0);
  EXPECT_GE(cnpj, fm.horizontalAdvance(kCnpj) + 8) << cnpj;
  EXPECT_LE(cnpj, fm.horizontalAdvance(kCnpj) * 3 / 2) << cnpj;
  const int nome = grade.columnWidth(1);
  EXPECT_EQ(nome, TNelGridModel::LarguraMaxima(fm));
  EXPECT_LT(nome, fm.horizontalAdvance(kNome50));
  EXPECT_GT(nome, fm.horizontalAdvance(kNome50.left(25)));
  // A two-letter field under a long title: the title decides.
  EXPECT_GE(grade.columnWidth(2), grade.horizontalHeader()->fontMetrics().horizontalAdvance("Unidade da Federação"));

  // The operator's width (a drag on the titles) survives a later layout; the defaults do not freeze.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  QHeaderView* titulos = grade.horizontalHeader();
  const QPoint divisa = titulos->mapTo(&grade, QPoint(titulos->sectionViewportPosition(0) + cnpj - 1, 5));
  QTest::mousePress(grade.windowHandle(), Qt::LeftButton, {}, divisa);
  QTest::mouseMove(grade.windowHandle(), divisa + QPoint(100, 0));
  QTest::mouseRelease(grade.windowHandle(), Qt::LeftButton, {}, divisa + QPoint(100, 0));
  ASSERT_EQ(grade.columnWidth(0), cnpj + 100);
  grade.SetZebrado(true);
  EXPECT_EQ(grade.columnWidth(0), cnpj + 100);
  EXPECT_EQ(grade.columnWidth(1), nome);
}

// The search form's way: the columns as wide as their texts, the last one to the right edge.
TEST(LargurasPadrao, ContentSizedColumnsAndTheLastTakesTheRest) {
  TNelRecordSet rs;
  PreencheClientes(rs);
  TNelDBGrid grade;
  grade.resize(1000, 300);
  grade.SetLarguraPeloConteudo(true);
  grade.AddColumn("UF", "UF");
  grade.AddColumn("NOME", "Nome");
  grade.AddColumn("CNPJ", "CNPJ");
  grade.SetDataSet(&rs);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  const QFontMetrics fm = grade.fontMetrics();
  EXPECT_EQ(grade.columnWidth(0), TNelGridModel::kLarguraMinima);  // "SP" is narrower than the floor
  EXPECT_GE(grade.columnWidth(1), fm.horizontalAdvance(kNome50));
  EXPECT_EQ(grade.columnViewportPosition(2) + grade.columnWidth(2), grade.viewport()->width());
}

// Under LANG=C the standard buttons speak Portuguese once Qt's translation is in.
TEST(TraducaoQt, QuestionBoxButtonsAndCalendarInPortuguese) {
  ASSERT_TRUE(InstalaTraducaoQt()) << "qtbase_pt_BR.qm missing (qt6-translations-l10n)";
  QStringList botoes;
  QTimer::singleShot(0, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caixa, nullptr);
    for (QAbstractButton* b : caixa->buttons()) botoes << b->text().remove('&');
    QDir().mkpath(PastaBuild() + "/artefatos");
    caixa->grab().save(PastaBuild() + "/artefatos/pergunta-pt.png");
    caixa->button(QMessageBox::No)->click();
  });
  TNelDialogosJanela janela;
  TNelPedidoDialogo pedido;
  pedido.Texto = "Deseja Continuar?";
  pedido.Titulo = "Zandor EDI";
  pedido.Icone = TNelIcone::Pergunta;
  pedido.Botoes = mbYes | mbNo | mbCancel;
  EXPECT_EQ(janela.Mostra(pedido), mbNo);
  botoes.sort();
  EXPECT_EQ(botoes, (QStringList{"Cancelar", "Não", "Sim"}));

  // The date edit's calendar: month names of the workstation, weekends not in red.
  TNelDateEdit data;
  data.setText("12/03/2021");
  data.show();
  QTest::mouseClick(data.Botao(), Qt::LeftButton);
  QCalendarWidget* calendario = data.Calendario();
  ASSERT_TRUE(calendario->isVisible());
  calendario->grab().save(PastaBuild() + "/artefatos/calendario-pt.png");
  auto* mes = calendario->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(mes, nullptr);
  EXPECT_EQ(mes->text(), "março");
  QWidget* titulo = calendario->findChild<QWidget*>("qt_calendar_navigationbar");
  EXPECT_EQ(titulo->palette().color(titulo->backgroundRole()), calendario->palette().color(QPalette::Dark));
  EXPECT_EQ(calendario->weekdayTextFormat(Qt::Sunday).foreground().color(),
            calendario->palette().color(QPalette::Text));
  calendario->hide();
}
