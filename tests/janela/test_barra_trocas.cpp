// The status bar's last good exchange per partner, in amber once it is older
// than [Armazem] AlertaHoras or never happened.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

#include "NelRelogio.h"
#include "NelTestSupport.h"
#include "TBarraTrocas.h"
#include "untUltimasTrocas.h"

TEST(BarraTrocas, UltimaTrocaPorParceiroEmAmbarQuandoAtrasada) {
  TPastaTeste home;
  home.EscreveArquivo("EDI.ini", "[Armazem]\r\nAtivo=S\r\nAlertaHoras=2\r\n");
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(10, 0)); });
  RegistraTroca(ParceiroPier8);
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(11, 30)); });
  RegistraTroca(ParceiroArmazem);
  QStatusBar barra;
  TBarraTrocas trocas(&barra, {ParceiroPier8, ParceiroArmazem, "Outro"});
  EXPECT_EQ(trocas.Rotulo("Pier8")->text(), "Pier8: 01/12/2026 10:00:00");
  EXPECT_TRUE(trocas.Rotulo("Pier8")->styleSheet().isEmpty());  // 1 h 30 old, the limit is 2 h
  EXPECT_TRUE(trocas.Rotulo("Armazem")->styleSheet().isEmpty());
  EXPECT_EQ(trocas.Rotulo("Outro")->text(), "Outro: nenhuma troca");
  EXPECT_TRUE(trocas.Rotulo("Outro")->styleSheet().contains("#ffbf00"));

  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(12, 1)); });
  trocas.Atualiza();
  EXPECT_TRUE(trocas.Rotulo("Pier8")->styleSheet().contains("#ffbf00"));  // now 2 h 01 old
  EXPECT_EQ(trocas.Rotulo("Armazem")->text(), QString::fromUtf8("Armazém: 01/12/2026 11:30:00"));
  EXPECT_TRUE(trocas.Rotulo("Armazem")->styleSheet().isEmpty());
  DefineRelogio({});
}

// A record ahead of the clock (the clock set back, a file copied from another
// machine) must not read as current for ever.
TEST(BarraTrocas, TrocaGravadaAFrenteDoRelogioContaComoAtrasada) {
  TPastaTeste home;
  home.EscreveArquivo("EDI.ini", "[Armazem]\r\nAtivo=S\r\nAlertaHoras=2\r\n");
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(10, 0)); });
  RegistraTroca(ParceiroPier8);
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(10, 4)); });
  RegistraTroca(ParceiroArmazem);
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 0)); });
  const QList<TEstadoTroca> estados = EstadoDasTrocas({ParceiroPier8, ParceiroArmazem}, 2);
  EXPECT_TRUE(estados[0].Atrasada);
  EXPECT_TRUE(estados[1].Atrasada);
  DefineRelogio([] { return QDateTime(QDate(2026, 12, 1), QTime(10, 0)); });
  EXPECT_FALSE(EstadoDasTrocas({ParceiroArmazem}, 2)[0].Atrasada);  // 4 min ahead: the clock's own slack
  DefineRelogio({});
}
