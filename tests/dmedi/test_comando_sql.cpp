// nel-edi sql -e against an embedded database named in EDI.ini.
#include <gtest/gtest.h>

#include <QProcess>

#include "NelFirebirdTeste.h"
#include "NelTestSupport.h"

namespace {

// Runs the nel-edi program as a child process and checks its exit status and both output streams.
// The fixture builds an embedded database and writes an EDI.ini naming it into a temporary home,
// which Executa passes with --home. Each call is a new process, so the calls share only what is on
// disk.
struct TSaida {
  int status;
  QString saida, erro;
};

class ComandoSql : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta.EscreveArquivo("EDI.ini",
                         ("[Banco]\r\nBanco=FIREBIRD\r\nBase=" + base.Caminho() + "\r\nusuario=SYSDBA\r\n").toUtf8());
  }
  TSaida Executa(const QStringList& args) {
    QProcess p;
    p.start(NEL_EDI_EXE, QStringList{"--home", pasta.Caminho()} + args);
    // The child gets end of file if it reads its input, instead of waiting there until the
    // timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }
  TPastaTeste pasta;
  TBaseFirebirdTeste base{{"CREATE TABLE PEDIDO (ID INTEGER, STATUS_EDI VARCHAR(1), VALOR NUMERIC(15,2))",
                           "INSERT INTO PEDIDO VALUES (1, NULL, 10.5)", "INSERT INTO PEDIDO VALUES (2, '1', 3)"}};
};

TEST_F(ComandoSql, SelectPrintsRowsUpdateIsCommittedBadStatementFails) {
  TSaida s = Executa({"sql", "-e", "SELECT ID, STATUS_EDI, VALOR FROM PEDIDO ORDER BY ID"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  // NULL prints as nothing between two separators, and 10.5 takes a decimal comma without being
  // padded to the column's two decimals.
  EXPECT_EQ(s.saida, "ID;STATUS_EDI;VALOR;\n1;;10,5;\n2;1;3;\n");

  s = Executa({"sql", "-e", "update PEDIDO set STATUS_EDI = '2' where ID = 1"});
  EXPECT_EQ(s.status, 0) << s.erro.toStdString();
  // Read by another process, so the '2' is seen only if the update was committed.
  s = Executa({"sql", "-e", "SELECT STATUS_EDI FROM PEDIDO WHERE ID = 1"});
  EXPECT_EQ(s.saida, "STATUS_EDI;\n2;\n");

  s = Executa({"sql", "-e", "SELECT NADA FROM PEDIDO"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.startsWith("Erro NelQuery.Open: ")) << s.erro.toStdString();
  EXPECT_TRUE(s.erro.contains("NADA"));
  EXPECT_TRUE(s.saida.isEmpty());
}

TEST_F(ComandoSql, UsageAndConnectionErrors) {
  // Status 2 means a wrong command line; a failing database or statement gives 1.
  EXPECT_EQ(Executa({"sql"}).status, 2);
  EXPECT_EQ(Executa({"sql", "-e"}).status, 2);
  EXPECT_EQ(Executa({"sql", "--traduzir", "--driver", "XX"}).status, 2);
  // Replaces the file SetUp wrote, so the connection now aims at a missing database.
  pasta.EscreveArquivo("EDI.ini", "[Banco]\r\nBase=/nao/existe.fdb\r\n");
  const TSaida s = Executa({"sql", "-e", "SELECT 1 FROM RDB$DATABASE"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.erro.contains("Não foi possível se conectar na base Erro: ")) << s.erro.toStdString();
}

}  // namespace
