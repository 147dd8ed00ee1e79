// The pieces of the fixed-width records: padding, digits, dates and numbers.
#include <gtest/gtest.h>

#include "untCorpEM.h"
#include "untCorpEMTexto.h"

TEST(ArmazemTexto, FieldsArePaddedAndCutOnTheirSide) {
  EXPECT_EQ(PreencheDireita("ABC", " ", 5), "ABC  ");
  EXPECT_EQ(PreencheDireita("ABCDEFG", " ", 5), "ABCDE");
  EXPECT_EQ(PreencheEsquerda("12", "0", 5), "00012");
  EXPECT_EQ(PreencheEsquerda("1234567", "0", 5), "34567");
  EXPECT_EQ(PreencheDireita("", "0", 3), "000");
  EXPECT_EQ(PreencheEsquerda("", " ", 4), "    ");
  EXPECT_EQ(SoNumeros("1.2/3"), "123");
  EXPECT_EQ(SoNumeros("-5"), "5");
  EXPECT_EQ(FormataData("07/11/2026"), "07112026");
}

TEST(ArmazemTexto, NumbersTakeTheLayoutsForms) {
  struct Caso {
    double valor;
    const char* inteiro;
    const char* digitos;
    const char* duasCasas;
  } casos[] = {
      {2.5, "2", "25", "2,5"},  {3.5, "4", "35", "3,5"},         {12.5, "12", "125", "12,5"},
      {12.0, "12", "12", "12"}, {12.499, "12", "12499", "12,5"}, {0.999, "1", "0999", "1"},
      {10.0, "10", "10", "10"}, {-3.0, "3", "3", "-3"},          {1234.56, "1235", "123456", "1234,56"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(NumeroInteiro(c.valor), QString::fromLatin1(c.inteiro)) << c.valor;
    EXPECT_EQ(NumeroDigitos(c.valor), QString::fromLatin1(c.digitos)) << c.valor;
    EXPECT_EQ(NumeroDuasCasas(c.valor), QString::fromLatin1(c.duasCasas)) << c.valor;
  }
  EXPECT_EQ(DataArquivo(QDate(2026, 11, 7)), "07112026");
  EXPECT_EQ(DataArquivo(QDate()), "        ");  // an empty date keeps the record's length
}

TEST(ArmazemTexto, RootNameDropsANumericCompanySuffix) {
  const std::pair<const char*, const char*> casos[] = {{"PEDIDO_002", "PEDIDO"},     {"PEDIDO", "PEDIDO"},
                                                       {"PEDIDO_999", "PEDIDO_999"}, {"ITEM_X01", "ITEM_X01"},
                                                       {"NOTA_000", "NOTA"},         {"_001", ""}};
  for (const auto& [nome, raiz] : casos) EXPECT_EQ(TCorpEM::NmRaiz(nome), QString::fromLatin1(raiz)) << nome;
}
