// Inputs that once hung or broke the translation (found by the fuzzer of
// tools/fuzz-traducao or by reading the rules): on every driver each gives exactly
// this translation or this error, and a translation translated again stays as it is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "NelExcecao.h"
#include "NelTestSupport.h"
#include "NelTraducao.h"

namespace {

// The translation of a file (without its final CR LF), kInalterada for the
// file itself as SQL lines hold it, or the error it ends with.
struct TRegressao {
  // Name of a file in the regressao folder. It may repeat when drivers differ: walk-sem-fecho has
  // one row for FB and another for "Ora PG".
  const char* arquivo;
  // Confere splits this at each single blank, so a doubled or trailing blank would add an empty
  // driver name.
  const char* drivers;  // separated by blanks
  // Read only when erro is null; rows that expect an error leave it null.
  const char* traducao;
  // Decides how the row is checked: a text means that the translation must throw ENelErro with
  // exactly this message, null that it must succeed.
  const char* erro;
};
// A mark that Confere recognises by its address, not by its text. Rows must name this constant,
// since another literal with the same content need not share the address.
const char* const kInalterada = "";

const TRegressao kRegressoes[] = {
    {"alias-com-parentese", "FB PG", kInalterada, nullptr},
    {"alias-com-parentese", "Ora", "SELECT DISTINCT (P).*, P.CODIGO, P.NOME  FROM PEDIDO P WHERE 1 = 1", nullptr},
    {"first-dentro-de-first", "FB Ora PG", nullptr,
     "Macro FIRST[...] malformada (outra FIRST[ dentro dos argumentos): "
     "FIRST[(SELECT A 'I', FIRST[(SELECT A 'I', FIRST[(S 'I', X)]"},
    {"first-sem-tipo", "FB Ora PG", nullptr,
     "Macro FIRST[...] malformada (falta o tipo 'E' ou 'I'): FIRST[(SELECT A FROM T) X, 1]"},
    {"lentidao-aspas-vazias-em-dayspan", "FB Ora PG", kInalterada, nullptr},
    {"lentidao-first-em-first-1", "FB Ora PG", nullptr,
     "Macro FIRST[...] malformada (outra FIRST[ dentro dos argumentos): "
     "FIRST[('E'24,DO\x0F"
     "FIRST[('E'12,DF\uFFFDRSTO,)~!IO~ FROM IOI]"},
    {"lentidao-first-em-first-2", "FB Ora PG", nullptr,
     "Macro FIRST[...] malformada (outra FIRST[ dentro dos argumentos): "
     "FIRST[('E'24,DO\x0F"
     "FIRST[('E'12,DF\uFFFDRSTO,)~!IO~ FROM IOI]"},
    {"macro-sem-fechamento", "FB Ora PG", nullptr,
     "Macro LIST[...] malformada (falta o \"]\" de fechamento): LIST[A, ',', B FROM T\r\n"},
    {"nel-blob-sem-fecho", "FB Ora PG", kInalterada, nullptr},
    {"position-outra-caixa", "FB PG", kInalterada, nullptr},
    {"position-outra-caixa", "Ora", "SELECT position('-' IN C), INSTR(C,'-') FROM T", nullptr},
    {"position-sem-fecho", "FB Ora PG", kInalterada, nullptr},
    {"walk-sem-fecho", "FB", kInalterada, nullptr},
    {"walk-sem-fecho", "Ora PG", "SELECT DIFERENCAENTREDATAS(A, B FROM T WHERE UDF_WEEKDAY(X", nullptr},
    {"list-sem-expressao", "FB Ora PG", nullptr,
     "Macro LIST[...] malformada (falta o \"]\" de fechamento): LIST[,', P\\0"
     "\\0"
     "R,P.DT] FL_B\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\x01"
     "\\0"
     "\\0"
     "EEK\\0"
     "\\0"
     "\uFFFD"
     ") FROM P\r\n"},
    {"literais-juntados-por-nel-blob", "FB",
     "SELECT UDF_%DAF_WEE\uFFFD"
     "DAY(PUDF_WEEKDAY(.*T), SELE FROM \\0"
     "\\0"
     "SELE FROB\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\t\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "N.XML\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     " F",
     nullptr},
    {"literais-juntados-por-nel-blob", "Ora",
     "SELECT UDF_%DAF_WEE\uFFFD"
     "DAY(PCAST(TO_CHAR(.*T, 'D') AS INTEGER)-1, SELE FROM \\0"
     "\\0"
     "SELE FROB\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\t\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "dbms_lob.substr(N.XML\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     ") \\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     " F",
     nullptr},
    {"literais-juntados-por-nel-blob", "PG",
     "SELECT UDF_%DAF_WEE\uFFFD"
     "DAY(PCAST(TO_CHAR(.*T, 'D') AS INTEGER)-1, SELE FROM \\0"
     "\\0"
     "SELE FROB\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\t\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "N.XML\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     "\\0"
     " F",
     nullptr},
    {"literal-vazio-em-minutesbetween-sem-fecho", "FB Ora PG", kInalterada, nullptr},
    {"minutesbetween-sem-virgula", "FB Ora PG", kInalterada, nullptr},
};

// Returns an empty text when the file cannot be opened, which Confere reports as a failure. The
// file is opened without text mode, so its line breaks arrive as stored.
QString LeEntrada(const QString& arquivo) {
  QFile f(PastaFontes() + QStringLiteral("/tests/traducao/regressao/") + arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text as the query's SQL lines hold it: CR LF after every line.
// NUL characters (inputs the fuzzer found) written as \0, so an expected
// text can carry them in a C string.
std::string Visivel(const QString& texto) {
  // Replaces in a copy, because QString::replace changes the string it is called on.
  return QString(texto).replace(QChar(0), QStringLiteral("\\0")).toStdString();
}

// Accepts any of the three line ends: "A\nB" and "A\r\nB\r\n" both become "A\r\nB\r\n".
QString ComoLinhasSql(const QString& texto) {
  // The pair \r\n comes first in the pattern so that it counts as one break; tried after \r, it
  // would leave an empty line between the two.
  QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // A final break leaves an empty last piece, which would become an extra CR LF. Only one is
  // dropped, so a blank line at the end survives: "A\n\n" gives "A\r\n\r\n".
  if (linhas.last().isEmpty()) linhas.removeLast();
  return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Checks one row on each of its drivers. A failed ASSERT returns from this function only, so the
// caller still goes on to the remaining rows.
void Confere(const TRegressao& caso) {
  const QString entrada = LeEntrada(QString::fromLatin1(caso.arquivo));
  // Also catches a row whose file is missing, the opposite of the check on the folder in the test
  // below.
  ASSERT_FALSE(entrada.isEmpty()) << caso.arquivo;
  for (const QString& driver : QString::fromLatin1(caso.drivers).split(QLatin1Char(' '))) {
    // Adds file and driver to any failure in this turn of the loop, as the comparisons below print
    // only texts.
    SCOPED_TRACE(std::string(caso.arquivo) + " em " + driver.toStdString());
    // Answers the same two columns for any table, which is why the Ora row of alias-com-parentese
    // expects "P.CODIGO, P.NOME".
    const auto colunas = [](const QString&) { return QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}; };
    if (caso.erro) {
      try {
        TraduzDialeto(entrada, driver, colunas);
        // Records the failure without leaving the function, so the other drivers of the row are
        // still tried.
        ADD_FAILURE() << "sem erro";
      } catch (const ENelErro& e) {
        // The message quotes the statement, NULs included, so it needs the same written form as
        // the expected text.
        EXPECT_EQ(Visivel(e.Mensagem()), caso.erro);
      }
      continue;
    }
    // An unchanged statement is still expected with normalised line ends; a written translation
    // only lacks its final CR LF.
    const QString esperado = caso.traducao == kInalterada ? ComoLinhasSql(entrada)
                                                          : QString::fromUtf8(caso.traducao) + QStringLiteral("\r\n");
    // The file's text goes in as read, so the translation itself has to produce the CR LF line
    // ends.
    const QString traduzido = TraduzDialeto(entrada, driver, colunas);
    EXPECT_EQ(Visivel(traduzido), Visivel(esperado));
    // Translating a translation again changes nothing, for text a user may
    // write; the fuzzer's NUL-filled inputs are held to their output only.
    if (!entrada.contains(QChar(0))) EXPECT_EQ(TraduzDialeto(traduzido, driver).toStdString(), traduzido.toStdString());
  }
}

TEST(TraducaoRegressao, CadaEntradaDaSuaTraducaoOuSeuErro) {
  // Every file of the folder has its rows.
  const QStringList arquivos =
      QDir(PastaFontes() + QStringLiteral("/tests/traducao/regressao")).entryList(QDir::Files, QDir::Name);
  // A wrong folder gives an empty list, and the loop over the files would then pass without
  // checking anything.
  ASSERT_FALSE(arquivos.isEmpty());
  QStringList comCaso;
  // A file with several rows is listed more than once, which does no harm because the list is only
  // searched.
  for (const TRegressao& caso : kRegressoes) comCaso << QString::fromLatin1(caso.arquivo);
  for (const QString& arquivo : arquivos) EXPECT_TRUE(comCaso.contains(arquivo)) << arquivo.toStdString();
  for (const TRegressao& caso : kRegressoes) Confere(caso);
}

}  // namespace
