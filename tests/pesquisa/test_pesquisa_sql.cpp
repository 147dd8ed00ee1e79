// The statement text of the standard search, without a database.
#include <gtest/gtest.h>

#include "NelNomesTabelas.h"
#include "NelPesquisaSql.h"

namespace {
// Has no WHERE of its own, so the builder has to add one.
const QStringList kClientes = {"SELECT ENTIDADE.CODCLI, ENTIDADE.NOME", "FROM ENTIDADE_001 ENTIDADE"};

struct CasoBusca {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* nome;
  QStringList sql;
  QStringList filtro;
  QString texto;
  int tipo;
  QString ordem;
  QStringList esperado;
};

class MontaSqlBuscaTeste : public testing::TestWithParam<CasoBusca> {};

TEST_P(MontaSqlBuscaTeste, Linhas) {
  const CasoBusca& c = GetParam();
  TDadosBusca dados;
  dados.SQL = c.sql;
  dados.Where = c.filtro;
  // The searched column is the same in all cases while the order varies: "FiltroContendo" searches
  // CODCLI but sorts by NOME, which shows that the two are independent.
  dados.Coluna = "CODCLI";
  dados.Texto = c.texto;
  dados.Tipo = c.tipo;
  dados.Ordem = c.ordem;
  // The lists are compared line by line, blanks included, such as the one before ORDER BY.
  EXPECT_EQ(MontaSqlBusca(dados), c.esperado);
}

// The result starts with the statement's lines. Without a filter comes "WHERE 1 = 1", so the LIKE
// line can begin with AND in either case. Only the first filter line gets the WHERE; later ones
// bring their own AND. "JO" gives 'JO%' for tbIniciando and '%JO%' for tbContendo. In a UNION each
// part is treated separately: one with its own WHERE takes neither the filter nor the empty line
// that a single statement gets. A blank statement gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontaSqlBuscaTeste,
    testing::Values(
        CasoBusca{"Iniciando",
                  kClientes,
                  {},
                  "JO",
                  tbIniciando,
                  "CODCLI",
                  kClientes + QStringList{"WHERE 1 = 1", "AND UPPER(CODCLI) LIKE 'JO%'", " ORDER BY CODCLI"}},
        CasoBusca{"Contendo",
                  kClientes,
                  {},
                  "JO",
                  tbContendo,
                  "CODCLI",
                  kClientes + QStringList{"WHERE 1 = 1", "AND UPPER(CODCLI) LIKE '%JO%'", " ORDER BY CODCLI"}},
        CasoBusca{"FiltroIniciando",
                  kClientes,
                  {"EMPRESA = '001'"},
                  "JO",
                  tbIniciando,
                  "CODCLI",
                  kClientes + QStringList{"WHERE EMPRESA = '001'", "AND UPPER(CODCLI) LIKE 'JO%'", " ORDER BY CODCLI"}},
        CasoBusca{"FiltroContendo",
                  kClientes,
                  {"EMPRESA = '001'", "AND ATIVO = 'S'"},
                  "JO",
                  tbContendo,
                  "NOME",
                  kClientes + QStringList{"WHERE EMPRESA = '001'", "AND ATIVO = 'S'", "AND UPPER(CODCLI) LIKE '%JO%'",
                                          " ORDER BY NOME"}},
        // Without typed text there is no LIKE line; without an order no ORDER BY.
        CasoBusca{"SemTextoSemOrdem", kClientes, {}, "  ", tbIniciando, "", kClientes + QStringList{"WHERE 1 = 1"}},
        // A statement with its own WHERE ignores the Filtro and leaves an empty line.
        CasoBusca{"WhereProprio",
                  {"SELECT CODCLI FROM ENTIDADE_001 WHERE ATIVO = 'S'"},
                  {"EMPRESA = '001'"},
                  "A",
                  tbIniciando,
                  "CODCLI",
                  {"SELECT CODCLI FROM ENTIDADE_001 WHERE ATIVO = 'S'", "", "AND UPPER(CODCLI) LIKE 'A%'",
                   " ORDER BY CODCLI"}},
        // The typed text is a literal: a quote cannot end it.
        CasoBusca{"AspasDobradas",
                  kClientes,
                  {},
                  "D'AVILA",
                  tbContendo,
                  "",
                  kClientes + QStringList{"WHERE 1 = 1", "AND UPPER(CODCLI) LIKE '%D''AVILA%'"}},
        // A blank Filtro counts as none rather than leaving a bare WHERE.
        CasoBusca{"FiltroEmBranco", kClientes, {" "}, "", tbIniciando, "", kClientes + QStringList{"WHERE 1 = 1"}},
        CasoBusca{"SemComando", {"  ", ""}, {}, "JO", tbIniciando, "CODCLI", {}},
        // UNION: every part gets the WHERE and the condition, the keyword between them, no ORDER BY.
        CasoBusca{"Union",
                  {"SELECT CODCLI, NOME FROM ENTIDADE_001", "UNION",
                   "SELECT CODCLI, NOME FROM ENTIDADE_002 WHERE ATIVO = 'S'"},
                  {"EMPRESA = '001'"},
                  "JO",
                  tbIniciando,
                  "CODCLI",
                  {"SELECT CODCLI, NOME FROM ENTIDADE_001", "WHERE EMPRESA = '001'", "AND UPPER(CODCLI) LIKE 'JO%'",
                   "UNION", "SELECT CODCLI, NOME FROM ENTIDADE_002 WHERE ATIVO = 'S'", "AND UPPER(CODCLI) LIKE 'JO%'"}},
        CasoBusca{"UnionAll",
                  {"SELECT CODCLI FROM A UNION ALL SELECT CODCLI FROM B UNION ALL SELECT CODCLI FROM C"},
                  {},
                  "",
                  tbContendo,
                  "CODCLI",
                  {"SELECT CODCLI FROM A", "WHERE 1 = 1", "UNION ALL", "SELECT CODCLI FROM B", "WHERE 1 = 1",
                   "UNION ALL", "SELECT CODCLI FROM C", "WHERE 1 = 1"}}),
    [](const testing::TestParamInfo<CasoBusca>& info) { return std::string(info.param.nome); });

TEST(SeparaUnion, PartesEntreAsPalavras) {
  // Only the keyword is cut out; the blanks around it stay with the parts, and a caller that wants
  // clean lines has to trim them.
  EXPECT_EQ(SeparaUnion("A UNION B UNION C", "UNION"), (QStringList{"A ", " B ", " C"}));
  // The keyword is given whole, so ALL does not end up in the second part.
  EXPECT_EQ(SeparaUnion("A UNION ALL B", "UNION ALL"), (QStringList{"A ", " B"}));
  // Without the keyword the whole text is the one part.
  EXPECT_EQ(SeparaUnion("A", "UNION"), (QStringList{"A"}));
}

// The search form's placeholders: the ARQLOCAL list (read once, in ARQUIVO
// order) or the company suffix.
TEST(ResolveTabelas, ArqLocalOuSufixoDaEmpresa) {
  // Each call builds its own list holding just PEDIDO_001, so PEDIDO is found there and other
  // names fall back on the company suffix.
  const auto resolve = [](const QString& sql, const QString& empresa) {
    return TNomesTabelas(empresa, {"PEDIDO_001"}).TrocaMarcadores(sql, TNomesTabelas::NomeComSufixo);
  };
  // PEDIDO keeps its listed name although the company is _002, while ENTIDADE takes the suffix.
  // Blanks around the suffix and inside the braces are dropped. An empty marker vanishes, which
  // leaves the two blanks before X.
  EXPECT_EQ(resolve("SELECT * FROM {PEDIDO} P JOIN { ENTIDADE } E ON 1=1 {} X", " _002 "),
            "SELECT * FROM PEDIDO_001 P JOIN ENTIDADE_002 E ON 1=1  X");
  EXPECT_EQ(TNomesTabelas::SqlArqLocal(), (QStringList{"SELECT ARQUIVO ", "FROM ARQLOCAL", "ORDER BY ARQUIVO"}));
  // A closing brace before the opening one neither loops nor is touched.
  EXPECT_EQ(resolve("A } B {NOTA} C {", "_001"), "A } B NOTA_001 C {");
  // A name of the ERP is never written into a statement: it is looked up in the list.
  EXPECT_EQ(resolve("{X'Y}", ""), "X'Y");
}

TEST(LinhasFixas, AcessoSufixoPesquisa) {
  // The form name is raised to upper case to match the UPPER() on the column; the quote in the
  // user name is doubled so that it stays inside the literal.
  EXPECT_EQ(SqlTemAcesso("TfrmCadCliente", "O'NEIL"),
            (QStringList{"SELECT ACESSO_USUARIOS.NOME, ACESSO_USUARIOS.TIPO, ACESSO_MENU.DESCRICAO ", "FROM ACESSO ",
                         "INNER JOIN ACESSO_USUARIOS ON (ACESSO.USUARIO = ACESSO_USUARIOS.CODIGO) ",
                         "INNER JOIN ACESSO_MENU ON (ACESSO.LOCAL = ACESSO_MENU.NIVEL) ",
                         "WHERE ACESSO_USUARIOS.NOME = 'O''NEIL'",
                         "AND UPPER(ACESSO_MENU.NOME_FORM) = 'TFRMCADCLIENTE'", "AND ACESSO.ALTERA  = 'Sim'"}));
  // In LIKE the "_" stands for any one character, so the length is checked too: the name plus 4,
  // for the underscore and three digits. ENTIDADE_003 has 12 characters, 8 + 4. The descending
  // order puts the highest suffix first.
  EXPECT_EQ(SqlSufixoEmpresa("Entidade"),
            " SELECT ARQUIVO FROM ARQLOCAL WHERE ARQUIVO LIKE 'ENTIDADE_%' AND UDF_LEN(ARQUIVO) = "
            "(UDF_LEN('Entidade')+4)  ORDER BY ARQUIVO DESCENDING ");
  // The underscore belongs to the suffix, so it can be appended to a table name as it is.
  EXPECT_EQ(SufixoDoArquivo("ENTIDADE_003"), "_003");
  EXPECT_EQ(SqlPesquisa("ENTIDADE"), "SELECT * FROM PESQUISA WHERE PESQ_TAB = 'ENTIDADE'");
}

TEST(JuntaSelecao, ProntaParaIn) {
  // The outermost quotes are left out: the text goes between two quotes already in the statement,
  // so IN ('...') becomes IN ('A','C').
  EXPECT_EQ(JuntaSelecao({"A", "C"}), "A','C");
  EXPECT_EQ(JuntaSelecao({"A"}), "A");
  // An empty selection gives an empty text, which between those quotes is the valid list IN ('').
  EXPECT_EQ(JuntaSelecao({}), "");
  // Quotes inside a value are doubled, but those of the separator are not, so the doubling has to
  // come before the joining.
  EXPECT_EQ(JuntaSelecao({"D'AVILA", "B"}), "D''AVILA','B");
}
}  // namespace

TEST(TemWhere, OnlyTheStatementsOwnWhereCounts) {
  const struct {
    const char* sql;
    bool temWhere;
  } casos[] = {
      {"SELECT * FROM PRODUTO_001\nwhere ATIVO = 'S'", true},
      {"SELECT (SELECT MAX(C) FROM T WHERE T.A = P.A) FROM P", false},
      {"SELECT * FROM P WHERE A IN (SELECT A FROM T WHERE B = 1)", true},
      {"SELECT 'WHERE' AS W, NOWHERE, WHERE_ FROM P", false},
      {"SELECT 'it''s (' AS X FROM P WHERE A = 1", true},
  };
  // The cases cover lower case after a line break, a WHERE only inside brackets, one on each
  // level, the word inside a literal or a longer name, and a literal holding a doubled quote and
  // an open bracket. That last bracket must not count as a level, or the real WHERE after it would
  // be missed.
  for (const auto& caso : casos) EXPECT_EQ(TemWhere(caso.sql), caso.temWhere) << caso.sql;
}
