// The ERP's table names from one object: the engine's DBLocal (and the
// window's, which reads no ARQLOCAL list), and the {TABLE} placeholders of
// the search form (falling back to the company suffix) and of the grid's
// column layout (falling back to nothing), for the cases each of them meets.
#include <gtest/gtest.h>

#include "NelNomesTabelas.h"
#include "TTabelasEmpresa.h"

namespace {
struct TCasoNome {
  const char* nome;
  QString empresaPat;
  QStringList arqLocal;  // in ARQUIVO order, as CarregaArqLocal reads it
  QString tabela;
  QString dbLocal;   // the engine
  QString pesquisa;  // "{tabela}" in the search form
  QString layout;    // "{tabela}" in the grid's column layout
};

const TCasoNome kCasos[] = {
    {"no company, no ARQLOCAL", "", {}, "PEDIDO", "PEDIDO_001", "PEDIDO", ""},
    {"blank company", "   ", {}, "PEDIDO", "PEDIDO_001", "PEDIDO", ""},
    {"company, no ARQLOCAL", "_002", {}, "PEDIDO", "PEDIDO_002", "PEDIDO_002", ""},
    {"company, untrimmed suffix", " _002 ", {}, "ENTIDADE", "ENTIDADE _002 ", "ENTIDADE_002", ""},
    {"company, a copy of another root", "_002", {"NOTA_001"}, "PEDIDO", "PEDIDO_002", "PEDIDO_002", ""},
    // DBLocal: the first row of the root; a placeholder: the greatest copy.
    {"two company copies", "_002", {"PEDIDO_001", "PEDIDO_003"}, "PEDIDO", "PEDIDO_001", "PEDIDO_003", "PEDIDO_003"},
    {"no company: ARQLOCAL only for placeholders",
     "",
     {"PEDIDO_003"},
     "PEDIDO",
     "PEDIDO_001",
     "PEDIDO_003",
     "PEDIDO_003"},
    {"the table itself",
     "_001",
     {"OPCOES_USUARIO"},
     "OPCOES_USUARIO",
     "OPCOES_USUARIO",
     "OPCOES_USUARIO",
     "OPCOES_USUARIO"},
    {"the table and its company copy",
     "_002",
     {"OPCOES_USUARIO", "OPCOES_USUARIO_001"},
     "OPCOES_USUARIO",
     "OPCOES_USUARIO",
     "OPCOES_USUARIO_001",
     "OPCOES_USUARIO_001"},
    {"a lower-case name", "_002", {"DEPOSITO_001"}, "deposito", "DEPOSITO_001", "DEPOSITO_001", "DEPOSITO_001"},
    // The root drops only a number other than 999; the placeholder takes any four characters.
    {"suffix 999", "_002", {"PEDIDO_999"}, "PEDIDO", "PEDIDO_002", "PEDIDO_999", "PEDIDO_999"},
    {"suffix not a number", "_002", {"ITEM_X01"}, "ITEM", "ITEM_002", "ITEM_X01", "ITEM_X01"},
    {"a longer name of the same start", "_002", {"PEDIDO_ITEM_001"}, "PEDIDO", "PEDIDO_002", "PEDIDO_002", ""},
    // The ERP's LIKE: "_" in the name stands for any one character.
    {"an underscore of the name",
     "_001",
     {"OPCOESXUSUARIO_001"},
     "OPCOES_USUARIO",
     "OPCOES_USUARIO_001",
     "OPCOESXUSUARIO_001",
     "OPCOESXUSUARIO_001"},
};

TEST(NomesTabelas, EachCallerGetsItsNameFromTheOneObject) {
  for (const TCasoNome& caso : kCasos) {
    SCOPED_TRACE(caso.nome);
    const TNomesTabelas nomes(caso.empresaPat, caso.arqLocal);
    EXPECT_EQ(nomes.DBLocal(caso.tabela), caso.dbLocal);
    const QString marcador = "{" + caso.tabela + "}";
    EXPECT_EQ(nomes.TrocaMarcadores(marcador, TNomesTabelas::NomeComSufixo), caso.pesquisa);
    EXPECT_EQ(nomes.TrocaMarcadores(marcador, TNomesTabelas::Nada), caso.layout);
    // The window's Pier8 page reads no ARQLOCAL list.
    if (caso.arqLocal.isEmpty()) EXPECT_EQ(TTabelasEmpresa{caso.empresaPat}.DBLocal(caso.tabela), caso.dbLocal);
  }
}

TEST(NomesTabelas, PlaceholdersInAStatement) {
  const TNomesTabelas nomes("_002", {"OPCOES_USUARIO", "PEDIDO_001"});
  EXPECT_EQ(nomes.TrocaMarcadores("SELECT * FROM {PEDIDO} P JOIN { ENTIDADE } E ON 1=1 {} {OPCOES_USUARIO}",
                                  TNomesTabelas::NomeComSufixo),
            "SELECT * FROM PEDIDO_001 P JOIN ENTIDADE_002 E ON 1=1  OPCOES_USUARIO");
  EXPECT_EQ(nomes.TrocaMarcadores("{ENTIDADE},{PEDIDO}", TNomesTabelas::Nada), ",PEDIDO_001");
  // A lone brace stops the walk and stays.
  EXPECT_EQ(nomes.TrocaMarcadores("A } B {NOTA} C { D", TNomesTabelas::NomeComSufixo), "A } B NOTA_002 C { D");
}
}  // namespace
