// Reading the demo's SQL scripts into statements.
#include <gtest/gtest.h>

#include "NelDemoScript.h"
#include "NelExcecao.h"

namespace {

// Pins how a SQL script is cut into statements. Named cases run through one parameterized test
// that compares the resulting list, order included, with the expected one. Two plain tests then
// cover scripts that must raise ENelErro, and a marked block repeated per suffix, whose output is
// split again so that it can be compared as statements.
struct CasoScript {
  const char* nome;
  const char* script;
  std::vector<const char*> comandos;
};

class SeparaComandosTeste : public ::testing::TestWithParam<CasoScript> {};

TEST_P(SeparaComandosTeste, Statements) {
  const CasoScript& caso = GetParam();
  QStringList esperado;
  for (const char* c : caso.comandos) esperado << QString::fromUtf8(c);
  EXPECT_EQ(SeparaComandos(QString::fromUtf8(caso.script)), esperado);
}

// The lambda turns nome into the test's name, so each must be unique and hold only letters, digits
// and underscores. In set_term, "SET TERM ^ ;" makes ^ the terminator: the semicolon after X = 1
// stays inside the procedure, and neither SET TERM line comes out as a statement.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeparaComandosTeste,
    ::testing::Values(
        CasoScript{"simples", "SELECT 1 FROM A;\n  SELECT 2 FROM B ;", {"SELECT 1 FROM A", "SELECT 2 FROM B"}},
        CasoScript{"ultimo_sem_terminador", "A;B", {"A", "B"}},
        CasoScript{"ponto_e_virgula_no_texto",
                   "INSERT INTO T VALUES ('a;b', 'it''s; ok');",
                   {"INSERT INTO T VALUES ('a;b', 'it''s; ok')"}},
        CasoScript{"aspas_duplas", "CREATE TABLE \"A;B\" (X INTEGER);", {"CREATE TABLE \"A;B\" (X INTEGER)"}},
        CasoScript{"comentarios",
                   "/* a; b */ SELECT 1; -- fim; de linha\nSELECT '--não é comentário';",
                   {"SELECT 1", "SELECT '--não é comentário'"}},
        CasoScript{"quebra_de_linha_no_texto",
                   "INSERT INTO T VALUES ('linha 1\nlinha 2');",
                   {"INSERT INTO T VALUES ('linha 1\nlinha 2')"}},
        CasoScript{"set_term",
                   "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; END^\nSET TERM ; ^\nSELECT 1;",
                   {"CREATE PROCEDURE P AS BEGIN X = 1; END", "SELECT 1"}},
        CasoScript{"vazios", ";;  ;\n", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(SeparaComandos, UnclosedQuoteOrCommentIsAnError) {
  // The semicolon belongs to the open text, so it ends nothing.
  EXPECT_THROW(SeparaComandos(QStringLiteral("SELECT 'aberto;")), ENelErro);
  // The complete SELECT 1 before the open comment is not returned either: the call throws.
  EXPECT_THROW(SeparaComandos(QStringLiteral("SELECT 1; /* aberto")), ENelErro);
}

TEST(ExpandeEmpresas, RepeatsTheCompanyBlockPerSuffix) {
  const QString script = QStringLiteral(
      "CREATE TABLE EMPRESA (X INTEGER);\n/* -- empresa: inicio */\nCREATE TABLE PEDIDO_001 (X INTEGER);\n"
      "/* -- empresa: fim */\nCREATE TABLE FIM (X INTEGER);\n");
  // The block is written for _001; the second suffix yields PEDIDO_002 right after PEDIDO_001,
  // while the statements around the block appear once.
  const QStringList comandos =
      SeparaComandos(ExpandeEmpresas(script, {QStringLiteral("_001"), QStringLiteral("_002")}));
  EXPECT_EQ(comandos, QStringList({QStringLiteral("CREATE TABLE EMPRESA (X INTEGER)"),
                                   QStringLiteral("CREATE TABLE PEDIDO_001 (X INTEGER)"),
                                   QStringLiteral("CREATE TABLE PEDIDO_002 (X INTEGER)"),
                                   QStringLiteral("CREATE TABLE FIM (X INTEGER)")}));
  // A script without the block markers is refused, not passed through unchanged.
  EXPECT_THROW(ExpandeEmpresas(QStringLiteral("CREATE TABLE A (X INTEGER);"), {QStringLiteral("_001")}), ENelErro);
}

}  // namespace
