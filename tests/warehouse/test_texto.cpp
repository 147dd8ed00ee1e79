// The pieces of the fixed-width records: padding, digits, dates and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "NelRecordSet.h"
#include "untCorpEM.h"
#include "untCorpEMCampos.h"
#include "untCorpEMRegistros.h"
#include "untCorpEMTexto.h"
#include "untFuncoes.h"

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

// The digit-by-digit forms agree with the workstation's general number form
// (15 significant digits, rounded first) over the magnitudes a record meets,
// the halves and the negatives, and up to where the general form takes over.
TEST(ArmazemTexto, NumberFormsAgreeWithTheGeneralForm) {
  const auto geral = [](double valor, int casas) {
    const double escala = casas == 0 ? 1.0 : 100.0;
    double arredondado = casas == 0 ? std::nearbyint(valor) : std::round(valor * escala) / escala;
    if (arredondado == 0.0) arredondado = 0.0;  // no "-0"
    QString texto = casas == 0 ? QString::number(arredondado, 'f', 0) : FloatToStrPonto(arredondado);
    if (casas == 0) texto.remove(QLatin1Char('-'));
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
  };
  std::mt19937_64 sorteio(20261216);
  QList<double> valores{0.0, -0.0, 0.004, -0.004, 0.005, 0.015, 0.125,   2.5,  3.5,  -2.5,
                        1e6, 1e8,  1.2e8, 99.995, 1e12,  1e13,  9.99e12, 1e14, 1e15, 123456789012.345};
  for (int i = 0; i < 20000; ++i) {
    const double magnitude = std::pow(10.0, static_cast<double>(sorteio() % 16) - 3);
    const double valor = static_cast<double>(sorteio() % 1000000) / 1000000.0 * magnitude;
    valores << valor << -valor << std::round(valor * 100) / 100;
  }
  for (double v : valores) {
    ASSERT_EQ(NumeroDuasCasas(v), geral(v, 2)) << v;
    ASSERT_EQ(NumeroInteiro(v), geral(v, 0)) << v;
  }
  for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1), QDate(2026, 2, 28), QDate(9999, 12, 31),
                         QDate(10000, 1, 1), QDate(-5, 3, 4)})
    EXPECT_EQ(DataArquivo(d), FormataData(d.toString(QStringLiteral("dd/MM/yyyy")))) << d.toString().toStdString();
}

TEST(ArmazemTexto, RootNameDropsANumericCompanySuffix) {
  const std::pair<const char*, const char*> casos[] = {{"PEDIDO_002", "PEDIDO"},     {"PEDIDO", "PEDIDO"},
                                                       {"PEDIDO_999", "PEDIDO_999"}, {"ITEM_X01", "ITEM_X01"},
                                                       {"NOTA_000", "NOTA"},         {"_001", ""}};
  for (const auto& [nome, raiz] : casos) EXPECT_EQ(TCorpEM::NmRaiz(nome), QString::fromLatin1(raiz)) << nome;
}

// A record's text goes into the file in Windows-1252 straight from the record
// set, whether the column holds it as Latin-1 or, once a character beyond
// Latin-1 was stored in it, as UTF-16; what the code page lacks becomes "?".
TEST(ArmazemTexto, RecordsReachTheCodePageFromBothKindsOfColumn) {
  TNelClientDataSet itens;
  CriaCamposItensPedido(itens);
  itens.CreateDataSet();
  itens.Append();
  itens.FieldByName("CODIGO").SetAsString(QString::fromUtf8("Aç\u0090"));               // Latin-1, with a C1 control
  itens.FieldByName("COR").SetAsString(QString::fromUtf8("€7"));                        // UTF-16
  itens.FieldByName("LOTE").SetAsString(QString::fromUtf8("Lote-漢-ÿ-0123456789012"));  // UTF-16, cut on the left
  itens.FieldByName("QTDE").SetAsFloat(2);
  itens.FieldByName("PRECO").SetAsFloat(1.5);
  itens.Post();
  QByteArray arquivo;
  RegistroItemPedido(TCamposItemPedido(itens), arquivo);
  EXPECT_EQ(arquivo, QByteArray("2"
                                "A\xE7?|\x80"
                                "7                        "  // code|colour, 30
                                "0000000002"
                                "00000001,5"
                                "te-?-\xFF-0123456789012"  // the lot's last 20
                                "\r\n"));
}
