// The filter language, the filter switch and the hash-index path.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "Fixture.h"

namespace {
// Runs filter texts over the six rows that Preenche loads and compares the CODIGO values left
// visible, then covers the switch, later edits and the hash lookup. The case tables feed
// parameterised suites, one for texts that work and one for texts that must fail. SetFilter only
// stores a text while the switch is off; the text is read by SetFiltered(true), or at once when
// the switch is already on. Every test builds its own record set, so no rows or filters carry
// over.
struct TCasoFiltro {
  const char* Nome;
  const char* Texto;
  std::vector<int> Codigos;
};

// Expected codes stand in row order with duplicates kept: two rows share CODIGO 5, so {5, 5} means
// that both pass. Null text counts as empty and comparisons are plain true or false: STATUS = ''
// gives 1, 5, 9, STATUS <> '' gives 2, 5, 7, and together they cover all six rows. For the same
// reason NOT (STATUS = 'RETORNO') keeps the null rows and drops just one of the two 5s.
const TCasoFiltro kCasos[] = {
    {"igualdade", "NUMERO = '100'", {1, 2}},
    {"igualdade_sem_linhas", "NUMERO = 'x'", {}},
    {"tres_termos_e", "NUMERO = '200' AND CODIGO = '5' AND SELECIONAR = 'N'", {5, 5}},
    {"selecionar", "SELECIONAR = 'S'", {}},
    {"dialogo_completo", "(1=1) AND (3=3) AND  (UPPER(NOME) LIKE UPPER('%ana%') OR CODIGO = '5')", {1, 2, 5, 5, 7}},
    {"dialogo_um_termo", "(1=1) AND (3=3) AND   (UPPER(NOME) LIKE UPPER('%ana%'))", {1, 2, 7}},
    {"dialogo_nao_contem", "(1=1) AND (3=3) AND  (NOT UPPER(NOME) LIKE UPPER('%ana%'))", {5, 5, 9}},
    {"like_sensivel_a_caixa", "NOME LIKE '%ana%'", {7}},
    {"like_comeca", "NOME LIKE 'Ze%'", {9}},
    {"like_termina", "NOME LIKE '%a'", {1, 7, 9}},
    {"not_like", "NOT NOME LIKE '%a%'", {2, 5}},
    {"aspas_dobradas", "NOME = 'O''NEIL'", {5}},
    {"texto_nulo_igual_vazio", "STATUS = ''", {1, 5, 9}},
    {"texto_nulo_diferente", "STATUS <> ''", {2, 5, 7}},
    {"is_null", "STATUS IS NULL", {1, 5, 9}},
    {"not_parenteses", "NOT (STATUS = 'RETORNO')", {1, 2, 5, 7, 9}},
    {"real_com_texto", "VALOR >= '20'", {2, 5, 9}},
    {"real_virgula_da_estacao", "VALOR > '10,5'", {2, 5, 9}},
    {"real_negativo", "VALOR < 0", {7}},
    {"data_formato_da_estacao", "EMISSAO = '31/01/2021'", {1, 7}},
    {"intervalo_de_datas", "EMISSAO > '31/01/2021' AND EMISSAO <= '15/03/2021'", {2, 5}},
    {"ou_entre_parenteses", "CODIGO <> 5 AND (NUMERO = '100' OR NUMERO = '400')", {1, 2, 9}},
    {"in", "CODIGO IN (1, 9)", {1, 9}},
    {"constante_falsa", "(3=4)", {}},
    {"constante_verdadeira", "(1=1)", {1, 2, 5, 5, 7, 9}},
    {"nome_entre_colchetes", "[NOME] = 'Zeca'", {9}},
    {"minusculas", "numero = '200' and codigo = 5", {5, 5}},
    {"numero_contra_texto", "NUMERO = 300", {7}},
};

class TFiltroCaso : public ::testing::TestWithParam<TCasoFiltro> {};

TEST_P(TFiltroCaso, FiltraAsLinhasEsperadas) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter(GetParam().Texto);
  rs.SetFiltered(true);
  EXPECT_EQ(Codigos(rs), GetParam().Codigos);
  // RecordCount counts the rows the filter lets through, not the six stored ones.
  EXPECT_EQ(rs.RecordCount(), static_cast<int>(GetParam().Codigos.size()));
}

INSTANTIATE_TEST_SUITE_P(Filtros, TFiltroCaso, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.Nome); });

struct TCasoErro {
  const char* Nome;
  const char* Texto;
  const char* Trecho;  // part of the message
};

// Positions count characters from 1. In "NUMERO = 'x" the open quote is the 10th character; where
// the text ends too soon, the position is one past the end, as 10 for the nine characters of
// "NUMERO = ". A missing field is reported by name instead of by position.
const TCasoErro kErros[] = {
    {"aspa_aberta", "NUMERO = 'x", "posição 10"},
    {"fim_apos_operador", "NUMERO = ", "posição 10"},
    {"parentese_aberto", "(NUMERO = 'x'", "posição 14"},
    {"parentese_a_mais", "NUMERO = 'x')", "posição 13"},
    {"falta_operador", "NUMERO 'x'", "posição 8"},
    {"fim_apos_and", "NUMERO = 'x' AND", "posição 17"},
    {"caractere_estranho", "NUMERO # 'x'", "posição 8"},
    {"valor_de_outro_tipo", "CODIGO = 'abc'", "posição 10: 'abc' não é um valor inteiro válido."},
    {"data_invalida", "EMISSAO = '31/02/2021'", "posição 11"},
    {"campo_inexistente", "NADA = 'x'", "Campo 'NADA' não encontrado."},
    {"sem_condicao", "NOME", "posição 1"},
};

class TFiltroErro : public ::testing::TestWithParam<TCasoErro> {};

TEST_P(TFiltroErro, NomeiaAPosicaoAoLigarOFiltro) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter(GetParam().Texto);  // switch off: nothing is read yet
  EXPECT_EQ(rs.RecordCount(), 6);
  try {
    rs.SetFiltered(true);
    // FAIL leaves the test body, so the checks after the catch run only when the switch has
    // thrown. They show that it stayed off and all rows are still visible.
    FAIL() << "sem erro";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(GetParam().Trecho))) << e.Mensagem().toStdString();
  }
  EXPECT_FALSE(rs.Filtered());
  EXPECT_EQ(rs.RecordCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(Erros, TFiltroErro, ::testing::ValuesIn(kErros),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(Filtro, TextoSoAgeComOInterruptorLigadoENovoTextoRefiltraNaHora) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter("NUMERO = '100'");
  EXPECT_EQ(rs.RecordCount(), 6);
  rs.SetFiltered(true);
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1, 2}));
  rs.SetFilter("NUMERO = '200'");
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 5);
  rs.SetFiltered(false);
  EXPECT_EQ(rs.RecordCount(), 6);
}

TEST(Filtro, TextoInvalidoComFiltroLigadoMantemOFiltroAnterior) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter("NUMERO = '100'");
  rs.SetFiltered(true);
  EXPECT_THROW(rs.SetFilter("NUMERO = "), ENelErro);
  // The failed call changes nothing: text, switch and visible rows are those of the last valid
  // filter.
  EXPECT_EQ(rs.Filter(), "NUMERO = '100'");
  EXPECT_TRUE(rs.Filtered());
  EXPECT_EQ(rs.RecordCount(), 2);
}

TEST(Filtro, EsvaziarConjuntoFiltradoMantemOFiltro) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter("NUMERO = '100'");
  rs.SetFiltered(true);
  rs.EmptyDataSet();
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Filtered());
  EXPECT_EQ(rs.Filter(), "NUMERO = '100'");
  EXPECT_EQ(rs.FieldCount(), 7);
  // Three rows are stored but only the two with '100' are visible, so the kept filter also judges
  // rows appended after the emptying.
  for (const char* numero : {"100", "200", "100"}) {
    rs.Append();
    rs.FieldByName("NUMERO").SetAsString(numero);
    rs.Post();
  }
  EXPECT_EQ(rs.RecordCount(), 2);
}

TEST(Filtro, LinhaEditadaParaForaDoFiltroSaiDaVisao) {
  TNelClientDataSet rs;
  Preenche(rs);
  rs.SetFilter("NUMERO = '100'");
  rs.SetFiltered(true);
  rs.First();
  rs.Edit();
  rs.FieldByName("NUMERO").SetAsString("999");
  rs.Post();
  EXPECT_EQ(Codigos(rs), (std::vector<int>{2}));
  // The edited row left the view, not the data: a filter on its new number finds it again.
  rs.SetFilter("NUMERO = '999'");
  EXPECT_EQ(Codigos(rs), (std::vector<int>{1}));
}

// The hash index must answer exactly what a full scan answers, also after
// edits, deletes and appends have moved rows between keys.
TEST(Filtro, IndiceHashConcordaComVarreduraDepoisDeMudancas) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  // A fixed seed repeats the same rows and changes in each run, so a failure can be reproduced.
  QRandomGenerator gerador(42);
  auto numero = [&] { return QString::number(gerador.bounded(40)); };
  for (int i = 0; i < 1500; ++i) {
    rs.Append();
    rs.FieldByName("NUMERO").SetAsString(numero());
    rs.FieldByName("CODIGO").SetAsInteger(gerador.bounded(5));
    // About one row in ten keeps a null STATUS and the rest get "A" or empty text, so STATUS = ''
    // must match both null and empty.
    if (gerador.bounded(10)) rs.FieldByName("STATUS").SetAsString(gerador.bounded(2) ? "A" : "");
    rs.Post();
  }
  TNelClientDataSet varredura;
  // Bookmarks are compared rather than counts, so both paths must give the same rows in the same
  // order. The clone is taken again for each filter, and its double NOT is true for exactly the
  // rows the plain text accepts.
  auto confere = [&](const QString& filtro) {
    rs.SetFiltered(false);
    rs.SetFilter(filtro);
    rs.SetFiltered(true);
    varredura.CloneCursor(rs, true);
    varredura.SetFilter("NOT (NOT (" + filtro + "))");  // no top-level AND: read by a full scan
    varredura.SetFiltered(true);
    std::vector<TNelBookmark> a, b;
    for (rs.First(); !rs.Eof(); rs.Next()) a.push_back(rs.GetBookmark());
    for (varredura.First(); !varredura.Eof(); varredura.Next()) b.push_back(varredura.GetBookmark());
    EXPECT_EQ(a, b) << filtro.toStdString();
  };
  for (int rodada = 0; rodada < 4; ++rodada) {
    for (int n = 0; n < 40; n += 7) {
      confere(QString("NUMERO = '%1'").arg(n));
      confere(QString("NUMERO = '%1' AND CODIGO = '%2'").arg(n).arg(n % 5));
      // The NUMERO term comes second here; the order of the terms must not change the answer.
      confere(QString("STATUS = '' AND NUMERO = '%1'").arg(n));
    }
    // With the filter off, RecordCount and SetRecNo cover all stored rows, so the changes are not
    // confined to the last filter's matches.
    rs.SetFiltered(false);
    for (int i = 0; i < 200; ++i) {
      // Record numbers start at 1 while bounded(n) gives 0 to n - 1. The set cannot run empty:
      // four rounds delete at most 800 of the 1500 rows.
      rs.SetRecNo(1 + gerador.bounded(rs.RecordCount()));
      switch (gerador.bounded(3)) {
        case 0:
          rs.Edit();
          rs.FieldByName("NUMERO").SetAsString(numero());
          rs.FieldByName("CODIGO").SetAsInteger(gerador.bounded(5));
          rs.Post();
          break;
        case 1:
          rs.Delete();
          break;
        default:
          rs.Append();
          rs.FieldByName("NUMERO").SetAsString(numero());
          rs.Post();
      }
    }
  }
}
}  // namespace
