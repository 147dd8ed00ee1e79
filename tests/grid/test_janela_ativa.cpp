// The SQL log names the window that is active when a statement runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "NelAguarde.h"
#include "NelDialogosJanela.h"
#include "NelFuncoesDB.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

TEST(JanelaAtiva, OLogSQLTrazONomeDaJanelaAtiva) {
  TPastaTeste pasta;
  DefineRelogio([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
  InstalaJanela();
  GravaLogSQL("PC01", "", "", "sem janela");
  QWidget janela;
  janela.setObjectName("frmNelEDI");
  janela.show();
  janela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
  GravaLogSQL("PC01", "", "", "com janela");
  DesinstalaJanela();
  GravaLogSQL("PC01", "", "", "desinstalada");
  DefineRelogio({});
  // Uninstalling took the busy cursor away too; the other grid tests expect it as main set it.
  DefineCursorAguarde(CursorAguardeJanela);
  EXPECT_EQ(pasta.LeArquivo("Logs/PC01-20260102.log"),
            "||||02/01/26 03:04:05|sem janela|\r\n"
            "||frmNelEDI||02/01/26 03:04:05|com janela|\r\n"
            "||||02/01/26 03:04:05|desinstalada|\r\n");
}
