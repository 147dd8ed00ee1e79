// The pipeline against the table of statements, and the macros' errors.
#include <gtest/gtest.h>

#include "CasosTraducao.h"
#include "NelExcecao.h"
#include "NelMacros.h"
#include "NelTraducao.h"

namespace {

// Runs TraduzDialeto over the statements of CasosTraducao(), one test per case, and over malformed
// macros that must end in an exact error message. Smaller tests call TrataStringVazia,
// FechaParenteses and TextoParaLogico directly, to fix their results at the edges. The cases hold
// their text without a final line break, so the tests add kFimLinha to the input and, for
// translations, to the expected text as well.
const QString kFimLinha = QStringLiteral("\r\n");

class TraducaoTabela : public ::testing::TestWithParam<TCasoTraducao> {};

TEST_P(TraducaoTabela, TraduzComoAsRegras) {
  const TCasoTraducao& c = GetParam();
  const QString entrada = QString::fromUtf8(c.entrada) + kFimLinha;
  // No dictionary is passed, so no case here can expect "alias.*" to become a column list.
  EXPECT_EQ(TraduzDialeto(entrada, QString::fromLatin1(c.driver)).toStdString(),
            (QString::fromUtf8(c.esperado) + kFimLinha).toStdString());
}

// The case's nome becomes part of the test's name; GoogleTest requires it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TraducaoTabela, ::testing::ValuesIn(CasosTraducao()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Traducao, TextoSemQuebraFinalSaiComoAsLinhasDaConsulta) {
  EXPECT_EQ(TraduzDialeto(QStringLiteral("SELECT A FROM T ORDER BY A DESCENDING"), QStringLiteral("FB")),
            QStringLiteral("SELECT A FROM T ORDER BY A DESC\r\n"));
  // An empty text stays empty and gets no CR LF, unlike the text above.
  EXPECT_EQ(TraduzDialeto(QString(), QStringLiteral("Ora")), QString());
  // The empty-string rule cuts the final line break of an UPDATE; the SQL lines give it back.
  EXPECT_EQ(TrataStringVazia(QStringLiteral("UPDATE T SET A = 1 WHERE B = ''\r\n")),
            QStringLiteral("UPDATE T SET A = 1 WHERE B  IS NULL "));
  // Only a line break is cut: a text without one keeps its last characters.
  EXPECT_EQ(TrataStringVazia(QStringLiteral("UPDATE T SET A = 1 WHERE B = ''")),
            QStringLiteral("UPDATE T SET A = 1 WHERE B  IS NULL "));
}

// WEEK_NUMBER still becomes TO_CHAR with 'IW' for such a driver, while the date literal keeps its
// order, 12/31/2020.
TEST(Traducao, OutroDriverRecebeSoOsPassosComuns) {
  // Neither Oracle nor PostgreSQL: renames, macros removed or unwrapped, literals kept.
  EXPECT_EQ(TraduzDialeto(QStringLiteral("SELECT LIST[A, ',', A], WEEK_NUMBER[D], NEL_BLOB(X) FROM T WHERE D = "
                                         "'12/31/2020' ORDER BY 1 DESCENDING\r\n"),
                          QStringLiteral("MSSQL")),
            QStringLiteral("SELECT , TO_CHAR(D,'IW'), X FROM T WHERE D = '12/31/2020' ORDER BY 1 DESC\r\n"));
}

TEST(Traducao, ParentesesFechamAChamada) {
  // The result is the position, counted from 1, of the ")" that closes the first "(".
  EXPECT_EQ(FechaParenteses(QStringLiteral("(A)")), 3);
  // The depth rises to 2 at positions 3 and 8, falls back to 1 at 5 and 10, and reaches 0 at 11;
  // the extra ")" at 12 is not looked at.
  EXPECT_EQ(FechaParenteses(QStringLiteral("(F(A), (B))) X")), 11);
  // 1 means that no closing was found. It cannot be mistaken for a position, since a real closing
  // is at 2 or later.
  EXPECT_EQ(FechaParenteses(QStringLiteral("(A")), 1);
  EXPECT_EQ(FechaParenteses(QString()), 1);
  // The first character is taken as the "(" whatever it is.
  EXPECT_EQ(FechaParenteses(QStringLiteral("((A)")), 1);
}

struct TCasoErro {
  const char* nome;
  const char* entrada;
  // The whole message, not a part of it. It quotes the macro up to its first "]"; with no "]" it
  // quotes to the end of the text, including the CR LF that the test adds.
  const char* mensagem;
};

class MacroInvalida : public ::testing::TestWithParam<TCasoErro> {};

// The message must be the same on all three drivers, so a malformed macro has to be refused even
// where the driver would need no rewriting of it.
TEST_P(MacroInvalida, TerminaComErroClaroEmTodosOsDrivers) {
  for (const char* driver : {"FB", "Ora", "PG"}) {
    try {
      TraduzDialeto(QString::fromUtf8(GetParam().entrada) + kFimLinha, QString::fromLatin1(driver));
      // Does not end the test, so the remaining drivers are still tried.
      ADD_FAILURE() << "sem erro em " << driver;
    } catch (const ENelErro& e) {
      EXPECT_EQ(e.Mensagem().toStdString(), GetParam().mensagem) << driver;
    }
  }
}

// Two groups of messages appear: those that name the macro and what it lacks, and those of the
// HORA flag, which quote only the flag. In first_dentro_de_first the quote stops at the "]" of the
// inner macro, the first one found.
INSTANTIATE_TEST_SUITE_P(
    Erros, MacroInvalida,
    ::testing::Values(
        TCasoErro{"sem_fechamento", "SELECT LIST[A, ',', B FROM T",
                  "Macro LIST[...] malformada (falta o \"]\" de fechamento): LIST[A, ',', B FROM T\r\n"},
        TCasoErro{"list_sem_separador", "SELECT LIST[A] FROM T",
                  "Macro LIST[...] malformada (falta o separador entre aspas simples): LIST[A]"},
        TCasoErro{"list_sem_expressao", "SELECT LIST[, B] FROM T",
                  "Macro LIST[...] malformada (falta o separador entre aspas simples): LIST[, B]"},
        TCasoErro{"list_sem_aspas", "SELECT LIST[A, B] FROM T",
                  "Macro LIST[...] malformada (falta o separador entre aspas simples): LIST[A, B]"},
        TCasoErro{"hora_sem_virgula", "SELECT HORA[10:30] FROM T",
                  "Macro HORA[...] malformada (falta a vírgula antes do indicador): HORA[10:30]"},
        TCasoErro{"hora_falso_com_branco", "SELECT HORA[01/02/2020 10:30:00, False] FROM T",
                  "' False' não é um valor lógico válido"},
        TCasoErro{"hora_ponto_decimal", "SELECT HORA[X,0.5] FROM T", "'0.5' não é um valor lógico válido"},
        TCasoErro{"first_sem_tipo", "FIRST[(SELECT A FROM T) X, 1]",
                  "Macro FIRST[...] malformada (falta o tipo 'E' ou 'I'): FIRST[(SELECT A FROM T) X, 1]"},
        TCasoErro{"first_sem_select", "FIRST[X, 'I', 1]",
                  "Macro FIRST[...] malformada (falta o SELECT entre parênteses): FIRST[X, 'I', 1]"},
        TCasoErro{"first_dentro_de_first", "FIRST[(SELECT A FROM FIRST[(SELECT B FROM T) X, 'E', 1]) Y, 'I', 2]",
                  "Macro FIRST[...] malformada (outra FIRST[ dentro dos argumentos): "
                  "FIRST[(SELECT A FROM FIRST[(SELECT B FROM T) X, 'E', 1]"},
        TCasoErro{"first_sem_quantidade", "FIRST[(SELECT A FROM T) X 'E']",
                  "Macro FIRST[...] malformada (falta a quantidade de linhas depois do tipo): "
                  "FIRST[(SELECT A FROM T) X 'E']"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Accepts a number, true when it is not zero, or the words true and false in any letter case.
TEST(Traducao, TextoParaLogicoComoAPlataforma) {
  EXPECT_TRUE(TextoParaLogico(QStringLiteral("1")));
  EXPECT_TRUE(TextoParaLogico(QStringLiteral("-2")));
  // The decimal mark is the comma; 0.5 with a point is refused, as in the hora_ponto_decimal case.
  EXPECT_TRUE(TextoParaLogico(QStringLiteral("0,5")));
  EXPECT_TRUE(TextoParaLogico(QStringLiteral("1E3")));
  EXPECT_TRUE(TextoParaLogico(QStringLiteral("tRuE")));
  // Blanks around a number are accepted, but not around a word: "True " is among the refused texts
  // below.
  EXPECT_FALSE(TextoParaLogico(QStringLiteral(" 0 ")));
  EXPECT_FALSE(TextoParaLogico(QStringLiteral("0,000")));
  EXPECT_FALSE(TextoParaLogico(QStringLiteral("FALSE")));
  // An exponent needs digits before it: "1E3" passes above, "E1" does not. Empty and blank texts
  // are errors too, not false.
  for (const char* invalido : {"", " ", "sim", "True ", "1 0", "E1", ",", "0x1"})
    EXPECT_THROW(TextoParaLogico(QString::fromLatin1(invalido)), ENelErro) << invalido;
}

}  // namespace
