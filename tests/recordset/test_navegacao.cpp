// Navigation, record numbers, bookmarks and Locate.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {
// Moves the cursor over the fixture's rows and checks where it lands after walks, deletions,
// cancelled edits, bookmarks and searches. Record numbers start at 1 and follow the visible rows
// in their current order; an empty set gives 0 and is at both ends at once. Locate moves to the
// first match in that order and returns true, or returns false when nothing matches.
TEST(Navegacao, PercorreDoInicioAoFimEDeVolta) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.RecNo(), 0);
  EXPECT_TRUE(rs.IsEmpty());
  Preenche(rs);
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.RecNo(), 1);
  rs.Last();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecNo(), 6);
  rs.Next();  // stays on the last
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 9);
  std::vector<int> volta;
  // Bof turns true only when Prior finds no earlier row, so the pass that reads CODIGO 1 still
  // runs and the list gets all six codes.
  for (rs.Last(); !rs.Bof(); rs.Prior()) volta.push_back(rs.FieldByName("CODIGO").AsInteger());
  EXPECT_EQ(volta, (std::vector<int>{9, 7, 5, 5, 2, 1}));
  rs.SetRecNo(3);
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "Joao");
  // MoveBy returns the steps really made: from row 3 only three are left before row 6, whatever
  // was asked.
  EXPECT_EQ(rs.MoveBy(10), 3);
  EXPECT_EQ(rs.RecNo(), 6);
}

TEST(Navegacao, ExcluirMoveParaOProximoEDepoisParaOAnterior) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetRecNo(5);
  rs.Delete();
  EXPECT_EQ(rs.RecordCount(), 5);
  // Deleting row 5 (CODIGO 7) brings the following row under the cursor. That one is the last, so
  // deleting it falls back to the row before, CODIGO 5.
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 9);
  rs.Delete();
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 5);
  while (!rs.IsEmpty()) rs.Delete();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.Delete(), ENelErro);
}

TEST(Navegacao, CancelarDesfazEdicaoEInsercao) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetRecNo(2);
  rs.Edit();
  rs.FieldByName("NOME").SetAsString("outro");
  EXPECT_EQ(rs.FieldByName("NOME").OldValue().toString(), "MARIANA");
  rs.Cancel();
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "MARIANA");
  rs.Append();
  EXPECT_EQ(rs.State(), dsInsert);
  rs.Cancel();
  EXPECT_EQ(rs.RecordCount(), 6);
  // Cancelling an append also returns the cursor to the row it stood on before.
  EXPECT_EQ(rs.RecNo(), 2);
}

TEST(Navegacao, MarcadorVoltaAoRegistro) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetRecNo(4);
  const TNelBookmark marca = rs.GetBookmark();
  rs.First();
  rs.GotoBookmark(marca);
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "O'NEIL");
  rs.Delete();
  // A bookmark names a record, not a position: five rows remain and one now stands fourth, yet the
  // mark is no longer valid.
  EXPECT_FALSE(rs.BookmarkValid(marca));
  EXPECT_THROW(rs.GotoBookmark(marca), ENelErro);
}

TEST(Locate, UmCampoExatoESensivelACaixa) {
  TNelClientDataSet rs;
  Preenche(rs);
  EXPECT_TRUE(rs.Locate("NOME", "Joao"));
  EXPECT_EQ(rs.RecNo(), 3);
  // Values must match whole and in the same case, while field names may be in any case, as
  // "codigo" below.
  EXPECT_FALSE(rs.Locate("NOME", "joao"));
  EXPECT_FALSE(rs.Locate("NOME", "Joa"));
  EXPECT_EQ(rs.RecNo(), 3);  // a failed search leaves the cursor
  EXPECT_TRUE(rs.Locate("codigo", 9));
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "Zeca");
  EXPECT_TRUE(rs.Locate("EMISSAO", QDate(2020, 12, 31)));
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 5);
  EXPECT_TRUE(rs.Locate("VALOR", "30,25"));
  // Text that is no number simply finds nothing here, whereas the same comparison in a filter
  // throws.
  EXPECT_FALSE(rs.Locate("CODIGO", "abc"));
}

TEST(Locate, ListaDeCamposAchaSoALinhaQueCasaComTodosEntreAsFiltradas) {
  TNelClientDataSet rs;
  Preenche(rs);
  EXPECT_TRUE(rs.Locate("NUMERO;CODIGO", QVariantList{"200", 5}));
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "Joao");  // the first of two
  // Both values occur in the data but never in one row, so the search fails.
  EXPECT_FALSE(rs.Locate("NUMERO;CODIGO", QVariantList{"100", 5}));
  EXPECT_TRUE(rs.Locate("CODIGO;NOME", QVariantList{5, "O'NEIL"}));
  EXPECT_EQ(rs.RecNo(), 4);
  rs.SetFilter("NOME <> 'Joao'");
  rs.SetFiltered(true);
  EXPECT_TRUE(rs.Locate("NUMERO;CODIGO", QVariantList{"200", 5}));
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "O'NEIL");
  EXPECT_FALSE(rs.Locate("NOME", "Joao"));
  // The value list must have as many entries as the field list; a shorter one throws.
  EXPECT_THROW(rs.Locate("NUMERO;CODIGO", QVariantList{"200"}), ENelErro);
}

TEST(Locate, DentroDeUmLacoQueAcrescentaLinhas) {
  // The gathering loops: find the order, append it when absent, add to its item.
  TNelClientDataSet pedidos;
  DefineCampos(pedidos);
  const char* numeros[] = {"1", "2", "1", "3", "2", "1"};
  for (const char* n : numeros) {
    if (pedidos.Locate("NUMERO", n)) {
      pedidos.Edit();
      pedidos.FieldByName("CODIGO").SetAsInteger(pedidos.FieldByName("CODIGO").AsInteger() + 1);
    } else {
      pedidos.Append();
      pedidos.FieldByName("NUMERO").SetAsString(n);
      pedidos.FieldByName("CODIGO").SetAsInteger(1);
    }
    // One Post closes both branches, since Edit and Append each leave the record open. Number "1"
    // comes three times: appended with 1, then raised to 2 and 3.
    pedidos.Post();
  }
  EXPECT_EQ(pedidos.RecordCount(), 3);
  ASSERT_TRUE(pedidos.Locate("NUMERO", "1"));
  EXPECT_EQ(pedidos.FieldByName("CODIGO").AsInteger(), 3);
  ASSERT_TRUE(pedidos.Locate("NUMERO", "2"));
  EXPECT_EQ(pedidos.FieldByName("CODIGO").AsInteger(), 2);
}

TEST(Locate, TextoVazioAchaCampoNulo) {
  TNelClientDataSet rs;
  Preenche(rs);
  EXPECT_TRUE(rs.Locate("STATUS", ""));
  EXPECT_EQ(rs.RecNo(), 1);
  // Empty text and a null value both find a null field.
  EXPECT_TRUE(rs.Locate("STATUS", QVariant()));
}

TEST(Locate, EmConjuntoOrdenadoAchaOPrimeiroNaOrdem) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetIndexFieldNames("NOME DESC");
  EXPECT_TRUE(rs.Locate("NUMERO", "200"));
  // In natural order Joao is the first row with '200'; the descending order puts O'NEIL ahead of
  // him.
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "O'NEIL");
  EXPECT_EQ(rs.RecNo(), 3);  // banana, Zeca, O'NEIL...: code-unit order, descending
}
}  // namespace
