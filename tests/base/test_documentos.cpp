// Document numbers: the reduction a partner receives and the check-digit
// validation, numeric and alphanumeric CNPJs alike.
#include <gtest/gtest.h>

#include "untDocumentos.h"

// Each entry goes through both reductions. In "12.ABC.345/01DE-35" ReduzCNPJ keeps 14 characters,
// letters included, while SoDigitos keeps the nine digits 123450135.
TEST(Documentos, ReductionKeepsTheLettersOfACnpjAndOnlyDigitsOfOthers) {
  struct Caso {
    const char* nome;
    const char* entrada;
    const char* cnpj;
    const char* digitos;
  } casos[] = {
      {"numeric CNPJ", "31.415.926/0001-71", "31415926000171", "31415926000171"},
      {"alphanumeric CNPJ", "12.ABC.345/01DE-35", "12ABC34501DE35", "123450135"},
      {"lower-case letters", "12.abc.345/01de-35", "12ABC34501DE35", "123450135"},
      {"blanks and accents dropped", " 12 ABÇ 345 ", "12AB345", "12345"},
      {"CPF", "123.456.789-09", "12345678909", "12345678909"},
      {"CEP", "01310-100", "01310100", "01310100"},
      {"empty", "", "", ""},
  };
  for (const Caso& c : casos) {
    // The entry is read as UTF-8 so that "Ç" arrives as one letter, which must be dropped and not
    // turned into "C".
    EXPECT_EQ(ReduzCNPJ(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.cnpj)) << c.nome;
    EXPECT_EQ(SoDigitos(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.digitos)) << c.nome;
  }
}

// For 529.982.247-25 the weighted sums are 295 and 347, leaving 9 and 6 by 11, hence the digits 2
// and 5. The all-equal CPF and the all-zero CNPJ also satisfy their sums, so they need a refusal
// of their own.
TEST(Documentos, ValidationAcceptsAndRefusesTheRightNumbers) {
  struct Caso {
    const char* nome;
    const char* numero;
    bool valido;
  } casos[] = {
      {"Receita's alphanumeric example", "12ABC34501DE35", true},
      {"alphanumeric with punctuation", "12.ABC.345/01DE-35", true},
      {"alphanumeric in lower case", "12abc34501de35", true},
      {"alphanumeric, wrong check digit", "12ABC34501DE36", false},
      {"letter in a check digit", "12ABC34501DE3A", false},
      {"numeric CNPJ", "31.415.926/0001-71", true},
      {"numeric CNPJ, wrong check digit", "31.415.926/0001-72", false},
      {"all-equal CNPJ", "11.111.111/1111-11", false},
      {"all-zero CNPJ", "00000000000000", false},
      {"short CNPJ", "1234567800019", false},
      {"CPF", "529.982.247-25", true},
      {"CPF, wrong check digit", "529.982.247-24", false},
      {"all-equal CPF", "111.111.111-11", false},
      {"empty", "", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ValidaDocumento(QString::fromLatin1(c.numero)), c.valido) << c.nome;
  // Both numbers are valid in the table above; each is refused here because it is of the other
  // kind.
  EXPECT_FALSE(ValidaCPF(QStringLiteral("12ABC34501DE35")));
  EXPECT_FALSE(ValidaCNPJ(QStringLiteral("529.982.247-25")));
}
