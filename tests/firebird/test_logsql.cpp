// The SQL log file: folder, name, line layout and encoding.
#include <gtest/gtest.h>

#include <QDir>

#include "NelFuncoesDB.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"

namespace {

class LogSQL : public ::testing::Test {
 protected:
  void SetUp() override {
    DefineRelogio([] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
  }
  TPastaTeste pasta;
};

TEST_F(LogSQL, OneLinePerStatementWithBarsAndLineBreaksReplaced) {
  DefineJanelaAtiva([] { return QStringLiteral("frmNelEDI"); });
  GravaLogSQL("PC01", "10.0.0.7", "ANA", "  SELECT A || B\r\nFROM T\r\nWHERE X = 'é'  ");
  GravaLogSQL("PC01", "10.0.0.7", "ANA", "segunda");
  DefineJanelaAtiva({});
  // Firebird's messages break lines with a bare LF; a bare CR counts as well.
  GravaLogSQL("PC01", "", "", "ExecSQL (Dynamic SQL Error\nTable unknown\n\nT\rcolumn 15): SELECT");
  const QByteArray esperado =
      QString::fromUtf8(
          "|10.0.0.7|frmNelEDI|ANA|02/01/26 03:04:05|SELECT A ßß B FROM T WHERE X = 'é'|\r\n"
          "|10.0.0.7|frmNelEDI|ANA|02/01/26 03:04:05|segunda|\r\n"
          "||||02/01/26 03:04:05|ExecSQL (Dynamic SQL Error Table unknown  T column 15): SELECT|\r\n")
          .toLatin1();  // Windows-1252 agrees with Latin-1 on these characters
  EXPECT_EQ(pasta.LeArquivo("Logs/PC01-20260102.log"), esperado);
}

TEST_F(LogSQL, UnknownMachineAndUnwritableFolder) {
  GravaLogSQL("", "", "", "x");
  EXPECT_TRUE(QFile::exists(pasta.Caminho("Logs/MaqDesconhecida-20260102.log")));
  // Logs is a file: the line goes to the home folder itself.
  QDir(pasta.Caminho("Logs")).removeRecursively();
  pasta.EscreveArquivo("Logs", "bloqueia");
  GravaLogSQL("PC02", "", "", "y");
  EXPECT_TRUE(QFile::exists(pasta.Caminho("PC02-20260102.log")));
  // A file that cannot be opened is an error for the caller.
  QDir().mkpath(pasta.Caminho("PC03-20260102.log"));
  EXPECT_THROW(GravaLogSQL("PC03", "", "", "z"), ENelErro);
}

}  // namespace
