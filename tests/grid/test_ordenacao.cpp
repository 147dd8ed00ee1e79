// Title-click sorting on both in-memory kinds; none on a query.
#include "FixtureGrade.h"
#include "NelRelogio.h"

namespace {
// One title click and the index expected after it: all sort fields in campos, the descending ones
// in descendentes. Both lists end each name with a semicolon, as the index definition does.
struct TPasso {
  const char* campo;
  bool ctrl;
  const char* campos;
  const char* descendentes;
};

struct TCiclo {
  const char* nome;
  QList<TPasso> passos;
};

// A plain click sorts by that field alone, and flips it if it was already the only one. With Ctrl
// the field is added at the end, or flipped in place if it is there: in the last cycle CODIGO
// turns ascending, so "NOME;CODIGO;VALOR;" becomes "NOME;VALOR;" while the sort keeps its three
// fields.
const TCiclo kCiclos[] = {
    {"PlainClicksCycleUpAndDown",
     {{"NOME", false, "NOME;", ""},
      {"NOME", false, "NOME;", "NOME;"},
      {"NOME", false, "NOME;", ""},
      {"CODIGO", false, "CODIGO;", ""}}},
    {"CtrlClicksBuildAMultiColumnSort",
     {{"NOME", false, "NOME;", ""},
      {"CODIGO", true, "NOME;CODIGO;", ""},
      {"CODIGO", true, "NOME;CODIGO;", "CODIGO;"},
      {"CODIGO", true, "NOME;CODIGO;", ""},
      {"NOME", false, "NOME;", ""}}},
    {"CtrlRemovesTheFirstDescendingField",
     {{"NOME", false, "NOME;", ""},
      {"NOME", true, "NOME;", "NOME;"},
      {"CODIGO", true, "NOME;CODIGO;", "NOME;"},
      {"CODIGO", true, "NOME;CODIGO;", "NOME;CODIGO;"},
      {"NOME", true, "NOME;CODIGO;", "CODIGO;"}}},
    {"CtrlRemovesAMiddleDescendingField",
     {{"NOME", false, "NOME;", ""},
      {"CODIGO", true, "NOME;CODIGO;", ""},
      {"VALOR", true, "NOME;CODIGO;VALOR;", ""},
      {"NOME", true, "NOME;CODIGO;VALOR;", "NOME;"},
      {"CODIGO", true, "NOME;CODIGO;VALOR;", "NOME;CODIGO;"},
      {"VALOR", true, "NOME;CODIGO;VALOR;", "NOME;CODIGO;VALOR;"},
      {"CODIGO", true, "NOME;CODIGO;VALOR;", "NOME;VALOR;"}}},
};

struct TCaso {
  TCiclo ciclo;
  TNelTipoRecordSet tipo;
};

class TOrdenacao : public TFixtureGrade, public ::testing::WithParamInterface<TCaso> {
 protected:
  // GetParam is static, so it can be read here although the fixture base is built before the
  // parameter base.
  TOrdenacao() : TFixtureGrade(GetParam().tipo) {}
};

// The two kinds keep their indexes in different lists. The active one is looked up by name in the
// list that belongs to the kind.
const TNelIndexDef& Ativo(TNelRecordSet& rs) {
  return (rs.EhMemTable() ? rs.Indexes() : rs.IndexDefs()).Find(rs.IndexName());
}

TEST_P(TOrdenacao, TitleClicksGiveTheIndexFields) {
  Monta();
  grid->SetOrdenacao(true);
  int ms = 0;
  // Every reading of the clock adds 3 ms, so each click gets a new name: INDICE07_003, then
  // INDICE07_006, from second 7 and the milliseconds in three digits. A second reading during one
  // click would break the match.
  DefineRelogio([&] { return QDateTime(QDate(2026, 12, 15), QTime(10, 0, 7, ms += 3)); });
  for (const TPasso& p : GetParam().ciclo.passos) {
    SCOPED_TRACE(std::string(p.campo) + (p.ctrl ? " with Ctrl" : ""));
    ClicaTitulo(p.campo, p.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(rs->IndexName(), QStringLiteral("INDICE07_%1").arg(ms, 3, 10, QLatin1Char('0')));
    // The index of the previous click must be gone, or they would pile up with every click.
    ASSERT_EQ((rs->EhMemTable() ? rs->Indexes() : rs->IndexDefs()).Count(), 1);
    const TNelIndexDef& def = Ativo(*rs);
    EXPECT_EQ(def.Fields, p.campos);
    EXPECT_EQ(def.DescFields, p.descendentes);
    const bool descendente = def.Options & ixDescending;
    // The option is set only on a client data set with at least one descending field; a memory
    // table shows direction through DescFields alone.
    EXPECT_EQ(descendente, !rs->EhMemTable() && !def.DescFields.isEmpty());
    EXPECT_EQ(rs->RecNo(), 1);
  }
  // Every field of the sort carries its place, from 0.
  const QStringList campos = Ativo(*rs).Fields.split(';', Qt::SkipEmptyParts);
  // For "NOME;CODIGO;" NOME has place 0 and CODIGO place 1; desc must agree with the list of
  // descending fields.
  for (int i = 0; i < campos.size(); ++i) {
    bool desc = false;
    EXPECT_EQ(grid->PosicaoNaOrdem(grid->GetColumn(campos[i]), &desc), i);
    EXPECT_EQ(desc, Ativo(*rs).DescFields.split(';').contains(campos[i]));
  }
  EXPECT_TRUE(grid->OrdenacaoAtiva());
  grid->LimparOrdenacao();
  EXPECT_TRUE(rs->IndexName().isEmpty());
  EXPECT_FALSE(grid->OrdenacaoAtiva());
  // A column outside the sort, as each one is once it is cleared, gives -1.
  EXPECT_EQ(grid->PosicaoNaOrdem(grid->GetColumn("NOME")), -1);
}

// Pairs each of the four cycles with both in-memory kinds, which makes eight cases.
std::vector<TCaso> Casos() {
  std::vector<TCaso> v;
  for (const auto& c : kCiclos)
    for (auto t : {TNelTipoRecordSet::ClientDataSet, TNelTipoRecordSet::MemTable}) v.push_back({c, t});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Grade, TOrdenacao, ::testing::ValuesIn(Casos()), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, hence the joined words, as in
  // PlainClicksCycleUpAndDown_MemTable.
  return std::string(info.param.ciclo.nome) +
         (info.param.tipo == TNelTipoRecordSet::MemTable ? "_MemTable" : "_ClientDataSet");
});

using TGradeOrdem = TFixtureGrade;

TEST_F(TGradeOrdem, RowsFollowTheSort) {
  Monta();
  grid->SetOrdenacao(true);
  ClicaTitulo("NOME");
  EXPECT_EQ(Coluna("NOME"), QStringList({"ANA", "BRUNO", "CARLA"}));
  ClicaTitulo("NOME");
  EXPECT_EQ(Coluna("NOME"), QStringList({"CARLA", "BRUNO", "ANA"}));
  grid->LimparOrdenacao();
  // Back to the order in which the rows were added.
  EXPECT_EQ(Coluna("NOME"), QStringList({"CARLA", "ANA", "BRUNO"}));
}

TEST_F(TGradeOrdem, NoSortWithoutOrdenacaoOnBlobsOrOnAnInactiveSet) {
  Monta();
  ClicaTitulo("NOME");
  EXPECT_TRUE(rs->IndexName().isEmpty());
  grid->SetOrdenacao(true);
  ClicaTitulo("OBS");
  EXPECT_TRUE(rs->IndexName().isEmpty());
  // Clearing the sort must also work on a closed set and leave the index name empty.
  rs->Close();
  grid->LimparOrdenacao();
  EXPECT_TRUE(rs->IndexName().isEmpty());
}

class TGradeConsulta : public TFixtureGrade {
 protected:
  TGradeConsulta() : TFixtureGrade(TNelTipoRecordSet::Query) {}
};

TEST_F(TGradeConsulta, AQueryIsNotSortedAndShowsNoSortableSign) {
  Monta();
  grid->SetOrdenacao(true);
  // The click is made with sorting switched on, so it is the kind of record set that stops it: no
  // index is created and the rows stay in the query's order.
  ClicaTitulo("NOME");
  EXPECT_TRUE(rs->IndexName().isEmpty());
  EXPECT_TRUE(rs->IndexDefs().Count() == 0);
  EXPECT_FALSE(grid->OrdenacaoAtiva());
  EXPECT_EQ(Coluna("NOME"), QStringList({"CARLA", "ANA", "BRUNO"}));
}
}  // namespace
