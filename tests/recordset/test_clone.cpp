// Cursor clones and the whole data as one value.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {
TEST(Clone, CompartilhaOsDadosComPosicaoFiltroEOrdemProprios) {
  TNelClientDataSet rs, clone;
  Preenche(rs);
  rs.SetFilter("NUMERO = '100'");
  rs.SetFiltered(true);
  rs.SetIndexFieldNames("CODIGO DESC");
  clone.CloneCursor(rs, true);  // reset: all rows, natural order
  EXPECT_EQ(clone.RecordCount(), 6);
  EXPECT_FALSE(clone.Filtered());
  EXPECT_EQ(Codigos(clone), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  clone.SetIndexFieldNames("VALOR");
  EXPECT_EQ(rs.IndexFieldNames(), "CODIGO DESC");
  EXPECT_EQ(Codigos(rs), (std::vector<int>{2, 1}));
  clone.Last();
  EXPECT_EQ(rs.RecNo(), 2);  // moving the clone does not move the source

  // A change through one cursor is seen by the other.
  rs.Append();
  rs.FieldByName("NUMERO").SetAsString("100");
  rs.FieldByName("CODIGO").SetAsInteger(3);
  rs.FieldByName("VALOR").SetAsFloat(1000);
  rs.Post();
  EXPECT_EQ(clone.RecordCount(), 7);
  clone.Last();
  EXPECT_EQ(clone.FieldByName("CODIGO").AsInteger(), 3);
  clone.Delete();
  EXPECT_EQ(Codigos(rs), (std::vector<int>{2, 1}));
}

TEST(Clone, SemResetAssumeFiltroEOrdemDaOrigem) {
  TNelMemTable rs, clone;
  Preenche(rs);
  rs.SetFilter("CODIGO >= 5");
  rs.SetFiltered(true);
  rs.SetIndexFieldNames("VALOR");
  clone.CloneCursor(rs, false);
  EXPECT_TRUE(clone.Filtered());
  EXPECT_EQ(clone.Filter(), "CODIGO >= 5");
  EXPECT_EQ(Codigos(clone), (std::vector<int>{7, 5, 5, 9}));
  rs.Close();  // the clone keeps the rows alive
  EXPECT_EQ(clone.RecordCount(), 4);
}

// The colour scale: order the clone by a column, locate the value, read the rank.
TEST(Clone, PosicaoNaOrdemDeUmaColuna) {
  TNelClientDataSet rs, clone;
  Preenche(rs);
  clone.CloneCursor(rs, true);
  std::vector<int> posicoes;
  for (rs.First(); !rs.Eof(); rs.Next()) {
    clone.SetIndexFieldNames("VALOR");
    ASSERT_TRUE(clone.Locate("VALOR", rs.FieldByName("VALOR").AsVariant()));
    posicoes.push_back(clone.RecNo());
  }
  EXPECT_EQ(posicoes, (std::vector<int>{3, 4, 5, 2, 1, 6}));
}

TEST(Pacote, InstantaneoERestauracao) {
  TNelClientDataSet rs;
  Preenche(rs);
  const TNelDataPacket foto = rs.Data();
  EXPECT_EQ(foto.RecordCount(), 6);
  rs.First();
  rs.Delete();
  rs.Edit();
  rs.FieldByName("NOME").SetAsString("mudado");
  rs.Post();
  EXPECT_EQ(foto.RecordCount(), 6);  // the packet does not follow the set
  rs.SetData(foto);
  EXPECT_EQ(rs.RecordCount(), 6);
  EXPECT_EQ(Nomes(rs)[0], "Ana Paula");
  EXPECT_EQ(Nomes(rs)[1], "MARIANA");
}

TEST(Pacote, CopiaTodasAsLinhasParaOutroConjunto) {
  TNelClientDataSet origem, destino;
  Preenche(origem);
  origem.SetFilter("CODIGO = 5");  // the packet holds every row, filtered or not
  origem.SetFiltered(true);
  destino.SetData(origem.Data());
  EXPECT_TRUE(destino.Active());
  EXPECT_EQ(destino.FieldCount(), 7);
  EXPECT_EQ(destino.FieldByName("NUMERO").Size(), 12);
  EXPECT_EQ(Codigos(destino), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  destino.First();
  destino.Edit();
  destino.FieldByName("CODIGO").SetAsInteger(50);
  destino.Post();
  origem.SetFiltered(false);
  EXPECT_EQ(Codigos(origem)[0], 1);  // separate copies
  TNelClientDataSet vazio;
  EXPECT_TRUE(vazio.Data().IsEmpty());
}

// A set filled elsewhere (a gathering's own) handed to the one a grid shows:
// every row, filtered or not, arrives; the giver is closed, so no second set
// can change the rows the grid now shows.
TEST(Pacote, TomaDadosPassaAsLinhasSemDeixarCopia) {
  TNelClientDataSet origem, destino;
  Preenche(origem);
  origem.SetFilter("CODIGO = 5");
  origem.SetFiltered(true);
  destino.TomaDados(origem);
  EXPECT_FALSE(origem.Active());
  EXPECT_EQ(destino.FieldByName("NUMERO").Size(), 12);
  EXPECT_EQ(Codigos(destino), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  destino.TomaDados(origem);  // a closed giver closes the taker, as an empty packet does
  EXPECT_FALSE(destino.Active());
}
}  // namespace
