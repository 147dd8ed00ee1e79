// How the PDF report shares its columns among pages: nothing left out, scaled
// down first (never under 7 points for the rows), then spread over pages that
// each open with the key column. A4 portrait less its margins is 744 units wide.
#include <gtest/gtest.h>

#include "NelExportaPDF.h"

namespace {
struct TCasoColunas {
  const char* nome;
  double pontos;  // the grid's font
  QList<int> larguras;
  int chave;
  double escala;
  QList<QList<int>> faixas;
  QStringList legendas;
};

const TCasoColunas kCasos[] = {
    {"cabe", 8, {100, 100, 100}, 0, 1, {{0, 1, 2}}, {""}},
    {"reduzida_cabe", 10, {200, 200, 200, 200}, 0, 744.0 / 806, {{0, 1, 2, 3}}, {""}},
    {"reduzida_ate_7_pontos_e_dividida",
     10,
     {200, 200, 200, 200, 200, 200},
     0,
     0.8,
     {{0, 1, 2, 3}, {0, 4, 5}},
     {"Colunas 1 a 4 de 6", "Colunas 5 a 6 de 6"}},
    {"oito_pontos_nao_reduz", 8, {300, 300, 300}, 0, 1, {{0, 1}, {0, 2}}, {"Colunas 1 a 2 de 3", "Coluna 3 de 3"}},
    {"chave_no_meio_abre_cada_pagina",
     8,
     {300, 300, 300, 300, 300},
     2,
     1,
     {{2, 0}, {2, 1}, {2, 3}, {2, 4}},
     {"Coluna 1 de 5", "Coluna 2 de 5", "Colunas 3 a 4 de 5", "Coluna 5 de 5"}},
};

class DistribuicaoPDF : public ::testing::TestWithParam<TCasoColunas> {};

TEST_P(DistribuicaoPDF, EveryColumnOnSomePageKeyFirst) {
  const TCasoColunas& caso = GetParam();
  TNelRelatorioPDF relatorio;
  relatorio.Fonte.setPointSizeF(caso.pontos);
  relatorio.Chave = caso.chave;
  for (int l : caso.larguras) relatorio.Colunas.append({"C", "T", l});
  const TDistribuicaoPDF d = DistribuiColunas(relatorio, 744);
  EXPECT_NEAR(d.Escala, caso.escala, 0.001);
  QList<QList<int>> faixas;
  QStringList legendas;
  for (const TFaixaPDF& f : d.Faixas) {
    faixas << f.Colunas;
    legendas << f.Legenda;
    int largura = -2;
    for (int c : f.Colunas) largura += d.Larguras[c] + 2;
    EXPECT_LE(largura, 744);
  }
  EXPECT_EQ(faixas, caso.faixas);
  EXPECT_EQ(legendas, caso.legendas);
}

INSTANTIATE_TEST_SUITE_P(Casos, DistribuicaoPDF, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// A column wider than the page is narrowed to what the page leaves beside the key.
TEST(DistribuicaoPDFLarga, AColumnWiderThanThePageGetsTheRestOfIt) {
  TNelRelatorioPDF relatorio;
  relatorio.Fonte.setPointSizeF(8);
  relatorio.Colunas = {{"A", "A", 100}, {"B", "B", 2000}};
  const TDistribuicaoPDF d = DistribuiColunas(relatorio, 744);
  ASSERT_EQ(d.Faixas.size(), 1);
  EXPECT_EQ(d.Faixas[0].Colunas, (QList<int>{0, 1}));
  EXPECT_EQ(d.Larguras, (QList<int>{100, 642}));
}
}  // namespace
