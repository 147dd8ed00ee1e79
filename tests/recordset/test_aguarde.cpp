// The guard of a long step: controls quiet and the busy cursor on for its
// life, both back in every outcome; nested guards turn the cursor off once.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "NelAguarde.h"
#include "NelExcecao.h"

namespace {
struct TCursorGravado {
  QList<bool> Chamadas;
  TCursorGravado() {
    DefineCursorAguarde([this](bool ligado) { Chamadas << ligado; });
  }
  ~TCursorGravado() { DefineCursorAguarde(nullptr); }
};
}  // namespace

TEST(Aguarde, RestoresControlsAndCursorWhenTheStepThrows) {
  TCursorGravado cursor;
  TNelRecordSet pedidos, itens;
  DefineCampos(pedidos);
  DefineCampos(itens);
  try {
    TNelAguarde aguarde({&pedidos, &itens});
    EXPECT_TRUE(pedidos.ControlsDisabled());
    EXPECT_TRUE(itens.ControlsDisabled());
    EXPECT_EQ(cursor.Chamadas, QList<bool>{true});
    throw ENelErro("falha no meio do passo");
  } catch (const ENelErro&) {
  }
  EXPECT_FALSE(pedidos.ControlsDisabled());
  EXPECT_FALSE(itens.ControlsDisabled());
  EXPECT_EQ(cursor.Chamadas, (QList<bool>{true, false}));
}

TEST(Aguarde, NestedGuardsTurnTheCursorOffOnceAndQuietControlsStayQuiet) {
  TCursorGravado cursor;
  TNelRecordSet rs;
  DefineCampos(rs);
  {
    TNelAguarde externo(rs);
    {
      TNelAguarde interno(rs);
      TNelAguarde semCursor(rs, TNelAguarde::SemCursor);
    }
    EXPECT_TRUE(rs.ControlsDisabled()) << "the outer guard still holds the controls";
    EXPECT_EQ(cursor.Chamadas, QList<bool>{true});
  }
  EXPECT_FALSE(rs.ControlsDisabled());
  EXPECT_EQ(cursor.Chamadas, (QList<bool>{true, false}));
}
