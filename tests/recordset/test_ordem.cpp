// Order: index field names, named index definitions of both kinds, stable
// sorting with nulls first.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace {
// Sorts the fixture's rows by a field list or by a named definition and compares the sequence of
// codes or names that results. Both ways share the same rules: nulls sort below any value, ties
// keep natural order, and with no order set the rows come as they were stored. A named definition
// takes effect once SetIndexName selects it, and a memory table also needs its indexes switched
// on. Ordena replays on IndexDefs what title clicks in a grid do.
struct TCasoOrdem {
  const char* Nome;
  const char* Campos;
  std::vector<int> Codigos;
};

class TOrdemCaso : public ::testing::TestWithParam<TCasoOrdem> {};

TEST_P(TOrdemCaso, OrdenaEstavelComNulosPrimeiro) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.Append();  // a row with nulls everywhere but CODIGO
  rs.FieldByName("CODIGO").SetAsInteger(0);
  rs.Post();
  rs.SetIndexFieldNames(GetParam().Campos);
  EXPECT_EQ(Codigos(rs), GetParam().Codigos);
}

// VALOR DESC is the exact mirror of VALOR ASC, so the null row 0 moves from first to last. A
// suffix binds to its own field: NUMERO:D;CODIGO puts 9 first but keeps 1 before 2 within '100'.
// With :N case is ignored, which places banana (7) second among the names instead of after Zeca.
// An empty list leaves the appended row 0 at the end.
INSTANTIATE_TEST_SUITE_P(Ordens, TOrdemCaso,
                         ::testing::Values(TCasoOrdem{"um_campo", "CODIGO", {0, 1, 2, 5, 5, 7, 9}},
                                           TCasoOrdem{"asc_e_descartado", "VALOR ASC", {0, 7, 5, 1, 2, 5, 9}},
                                           TCasoOrdem{"desc", "VALOR DESC", {9, 5, 2, 1, 5, 7, 0}},
                                           TCasoOrdem{"dois_pontos_d", "NUMERO:D;CODIGO", {9, 7, 5, 5, 1, 2, 0}},
                                           TCasoOrdem{"empate_mantem_ordem_natural", "NUMERO", {0, 1, 2, 5, 5, 7, 9}},
                                           TCasoOrdem{
                                               "nulos_primeiro_em_texto", "STATUS;CODIGO", {0, 1, 5, 9, 2, 5, 7}},
                                           TCasoOrdem{"data", "EMISSAO;CODIGO", {0, 5, 1, 7, 2, 5, 9}},
                                           TCasoOrdem{"sem_caixa", "NOME:N", {0, 1, 7, 5, 2, 5, 9}},
                                           TCasoOrdem{"natural", "", {1, 2, 5, 5, 7, 9, 0}}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(Ordem, NovasLinhasEEdicoesEntramNoLugarCerto) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetIndexFieldNames("CODIGO");
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(6);
  rs.Post();
  // Codes 1, 2, 5, 5 come before 6, so the new row is fifth; the cursor follows it there, and to
  // the front once it becomes -1.
  EXPECT_EQ(rs.RecNo(), 5);
  rs.Edit();
  rs.FieldByName("CODIGO").SetAsInteger(-1);
  rs.Post();
  EXPECT_EQ(rs.RecNo(), 1);
  EXPECT_EQ(Codigos(rs), (std::vector<int>{-1, 1, 2, 5, 5, 7, 9}));
  EXPECT_THROW(rs.SetIndexFieldNames("NADA"), ENelErro);
  // A field list with an unknown name throws and leaves the former order in force.
  EXPECT_EQ(rs.IndexFieldNames(), "CODIGO");
}

// The sort steps of the grid on a client record set: a new definition under
// a new name replaces the previous ones, and the descending option follows
// the descending list.
void Ordena(TNelRecordSet& rs, const QString& nome, const QString& campo, bool ctrl) {
  QString campos, desc;
  if (!rs.IndexName().isEmpty() && rs.IndexDefs().Count() > 0) {
    const TNelIndexDef& atual = rs.IndexDefs().Find(rs.IndexName());
    // Both lists are copied before Clear, because atual refers to an entry that Clear removes. The
    // active name is emptied first so that it never points to a removed definition.
    campos = atual.Fields, desc = atual.DescFields;
    rs.SetIndexName("");
    rs.IndexDefs().Update();
    rs.IndexDefs().Clear();
  }
  TNelIndexDef& def = rs.IndexDefs().AddIndexDef();
  def.Name = nome, def.Fields = campos, def.DescFields = desc;
  def.Options = desc.isEmpty() ? 0 : ixDescending;
  const QString item = campo + ";";
  if (ctrl) {
    // Splitting at the semicolons compares whole names, so a field whose name is only part of
    // another is not taken as present.
    if (!def.Fields.split(';').contains(campo)) {
      def.Fields += item;
    } else if (!def.DescFields.split(';').contains(campo)) {
      def.DescFields += item;
      def.Options = ixDescending;
    } else {
      // Every name carries its own semicolon. At the start of the list it is cut off; further on
      // the semicolon before it is matched too, so removing NOME from "NUMERO;NOME;" leaves
      // "NUMERO;".
      if (def.DescFields.startsWith(item))
        def.DescFields = def.DescFields.mid(item.size());
      else
        def.DescFields.replace(";" + item, ";");
      if (def.DescFields.isEmpty()) def.Options = 0;
    }
  } else if (def.Fields != item) {
    // Without Ctrl, a different column or a list of several is replaced by this column alone,
    // ascending. Repeated clicks on the same column then switch between descending and ascending.
    def.Fields = item, def.DescFields.clear(), def.Options = 0;
  } else if (!def.DescFields.isEmpty()) {
    def.DescFields.clear(), def.Options = 0;
  } else {
    def.DescFields = item, def.Options = ixDescending;
  }
  // The name is selected only when the definition is complete, so the sort sees its final lists
  // and option.
  rs.SetIndexName(nome);
  rs.First();
}

TEST(Ordem, DefinicoesDoTipoClienteCiclamComoOsCliquesDoTitulo) {
  TNelClientDataSet rs;
  Preenche(rs);
  Ordena(rs, "INDICE01_001", "CODIGO", false);
  EXPECT_EQ(rs.IndexDefs().Count(), 1);
  EXPECT_EQ(rs.IndexDefs()[0].Fields, "CODIGO;");
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  Ordena(rs, "INDICE01_002", "CODIGO", false);
  EXPECT_EQ(rs.IndexDefs()[0].DescFields, "CODIGO;");
  EXPECT_EQ(Codigos(rs), (std::vector<int>{9, 7, 5, 5, 2, 1}));
  Ordena(rs, "INDICE01_003", "CODIGO", false);
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  // NUMERO, then Ctrl+NOME joins ascending, turns descending, then ascending again.
  Ordena(rs, "INDICE02_001", "NUMERO", false);
  Ordena(rs, "INDICE02_002", "NOME", true);
  EXPECT_EQ(rs.IndexDefs()[0].Fields, "NUMERO;NOME;");
  // The two '100' rows take places 0 and 1, so place 2 is the first '200' row and shows the
  // direction of NOME: Joao ascending, O'NEIL descending.
  EXPECT_EQ(Nomes(rs)[2], "Joao");
  Ordena(rs, "INDICE02_003", "NOME", true);
  EXPECT_EQ(rs.IndexDefs()[0].DescFields, "NOME;");
  EXPECT_EQ(Nomes(rs)[2], "O'NEIL");
  Ordena(rs, "INDICE02_004", "NOME", true);
  EXPECT_EQ(rs.IndexDefs()[0].DescFields, "");
  EXPECT_EQ(rs.IndexDefs()[0].Options, 0u);
  EXPECT_EQ(Nomes(rs)[2], "Joao");
  EXPECT_EQ(rs.IndexDefs().Count(), 1);
  // Clearing: no active name, no definitions, natural order.
  rs.SetIndexName("");
  rs.IndexDefs().Clear();
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1, 2, 5, 5, 7, 9}));
  EXPECT_THROW(rs.SetIndexName("INDICE99_999"), ENelErro);
}

TEST(Ordem, OpcaoDescendenteSemListaDescendenteInverteTodos) {
  TNelClientDataSet rs;
  Preenche(rs);
  // With no descending list, the option turns both fields round, not just the first.
  rs.IndexDefs().Add("X", "NUMERO;CODIGO", ixDescending);
  rs.SetIndexName("X");
  EXPECT_EQ(Codigos(rs), (std::vector<int>{9, 7, 5, 5, 2, 1}));
}

TEST(Ordem, IndicesDaTabelaEmMemoriaValemSoAtivosEComOInterruptorLigado) {
  TNelMemTable rs;
  Preenche(rs);
  rs.SetIndexesActive(false);
  TNelIndexDef& ind = rs.Indexes().AddIndexDef();
  ind.Name = "INDICE05_123", ind.Fields = "CODIGO;", ind.DescFields = "CODIGO;", ind.Active = true;
  rs.SetIndexName("INDICE05_123");
  // The definition is active and selected, yet natural order stays until the table's own switch is
  // on.
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1, 2, 5, 5, 7, 9}));  // indexes switched off
  rs.SetIndexesActive(true);
  EXPECT_EQ(Codigos(rs), (std::vector<int>{9, 7, 5, 5, 2, 1}));
  EXPECT_TRUE(rs.EhMemTable());
  EXPECT_FALSE(rs.EhClientDataSet());
}

TEST(Ordem, FiltroEOrdemJuntos) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetIndexFieldNames("VALOR DESC");
  rs.SetFilter("CODIGO >= 5");
  rs.SetFiltered(true);
  EXPECT_EQ(Nomes(rs), (std::vector<QString>{"Zeca", "Joao", "O'NEIL", "banana"}));
  // Valor counts rows from 0 within the filtered and sorted view, so row 1 is the second name,
  // Joao.
  EXPECT_EQ(rs.Valor(1, rs.FieldByName("NOME").Index()).toString(), "Joao");
}
}  // namespace
