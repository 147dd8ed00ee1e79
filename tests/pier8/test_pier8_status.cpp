#include <gtest/gtest.h>

#include "NelDatabase.h"
#include "NelExcecao.h"
#include "NelFirebirdTeste.h"
#include "NelQuery.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
#include "untPier8Reserva.h"
#include "untPier8Status.h"

TEST(AtualizaStatusPedido, RunsTheThreeLinesAndLogsEitherOutcome) {
  TPastaTeste home;
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)); });
  QList<QStringList> executadas;
  const auto grava = GravadorStatusPier8("PEDIDO_002", [&](const QStringList& l) { executadas << l; });
  EXPECT_TRUE(grava("10'0", "1"));
  ASSERT_EQ(executadas.size(), 1);
  EXPECT_EQ(executadas[0], QStringList({"UPDATE PEDIDO_002 SET ", "STATUS_EDI = '1'", "WHERE NUMERO = '10''0'"}));

  // A failing statement (a locked row, a lost connection) is logged only.
  EXPECT_FALSE(AtualizaStatusPedido("200", "2", "PEDIDO_001",
                                    [](const QStringList&) { throw EDatabaseError("Erro NelQuery.ExecSQL: lock"); }));
  EXPECT_FALSE(AtualizaStatusPedido("300", "1", "PEDIDO_001", nullptr));
  EXPECT_EQ(home.LeArquivo("Log/NelEDI_261215.log"),
            QByteArray("09:30:00|AtualizaStatusPedido|I|Atualizado o status de envio do pedido 10'0 para 1|\r\n"
                       "09:30:00|AtualizaStatusPedido|E|N\xE3o foi poss\xEDvel atualizar o status do pedido 200|\r\n"
                       "09:30:00|AtualizaStatusPedido|E|N\xE3o foi poss\xEDvel atualizar o status do pedido 300|\r\n"));
}

// Two runs' claims on one order, each on a connection of its own (as two
// workstations would be): the second neither waits nor posts.
TEST(ReservaPier8, AnOrderHeldOrAlreadySentIsNotClaimedAgain) {
  TPastaTeste home;
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)); });
  TBaseFirebirdTeste base({"CREATE TABLE PEDIDO_001 (NUMERO VARCHAR(12) NOT NULL PRIMARY KEY, STATUS_EDI VARCHAR(1))",
                           "INSERT INTO PEDIDO_001 VALUES ('100', NULL)",
                           "INSERT INTO PEDIDO_001 VALUES ('200', '1')"});
  TNelDatabase erpA, erpB;
  base.Configura(erpA);
  base.Configura(erpB);
  TPier8ReservaBanco a(&erpA, "PEDIDO_001"), b(&erpB, "PEDIDO_001");
  QString status;
  ASSERT_EQ(a.Reserva("100", "", status), TPier8Reserva::Reservado);
  EXPECT_EQ(b.Reserva("100", "", status), TPier8Reserva::EmUso);  // at once, no waiting
  EXPECT_TRUE(a.GravaStatus("100", "1"));
  EXPECT_EQ(b.Reserva("100", "", status), TPier8Reserva::StatusMudou);
  EXPECT_EQ(status, "1");
  // A claim released without a change leaves the order to the next run.
  ASSERT_EQ(a.Reserva("200", "1", status), TPier8Reserva::Reservado);
  a.Libera();
  EXPECT_EQ(b.Reserva("200", "1", status), TPier8Reserva::Reservado);
  b.Libera();

  // What was committed, through a connection of the test's own.
  TNelDatabase leitura;
  base.Configura(leitura);
  TNelQuery q;
  q.SetDatabase(&leitura);
  q.SQL().Add("SELECT NUMERO, STATUS_EDI FROM PEDIDO_001 ORDER BY NUMERO");
  q.Open();
  EXPECT_EQ(q.FieldByName("STATUS_EDI").AsString(), "1");
  q.Next();
  EXPECT_EQ(q.FieldByName("STATUS_EDI").AsString(), "1");
  EXPECT_TRUE(home.LeArquivo("Log/NelEDI_261215.log")
                  .contains("AtualizaStatusPedido|I|Atualizado o status de envio do pedido 100 para 1|"));
}
