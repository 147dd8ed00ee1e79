#include <gtest/gtest.h>

#include "NelExcecao.h"
#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "Pier8Impressao.h"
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
