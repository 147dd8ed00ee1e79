// A value typed by a user reaches the statement as a quoted literal; whatever
// keyword, macro or function name it carries, every driver's translation
// keeps the literal exactly as it was written.
#include <gtest/gtest.h>

#include "NelSqlTexto.h"
#include "NelTraducao.h"

namespace {

// Each word that some pass looks for, as a user could type it.
const char* const kValores[] = {"Transcending Descendings",
                                "udf_len",
                                "udf_trim(x)",
                                "udf_replace",
                                "UDF_DAY(D)",
                                "UDF_MONTH(D)",
                                "UDF_YEAR(D)",
                                "UDF_TRUNC",
                                "UDF_UPPER",
                                "current_date",
                                "current_timestamp",
                                "current_time",
                                "char_length",
                                "coalesce(A, 0)",
                                "ASCII_CHAR(13)",
                                "SUBSTRING(A FROM 1 FOR 2)",
                                "substring",
                                "UDF_STRIP",
                                "UDF_ROUNDDEC",
                                "UDF_MINUTESBETWEEN(A, B)",
                                "UDF_NVL(A)",
                                "UDF_HOUR(H)",
                                "UDF_MINUTE(H)",
                                "UDF_DAYNAME(D)",
                                "udf_copy(N, 1, 2)",
                                "(SELECT A FROM T) AS Y",
                                "Assis",
                                "BrAsil",
                                "casas AS",
                                "P.* DISTINCT",
                                "POSITION('-' IN C)",
                                "POSITION ('-', C)",
                                "LIST[A, ',', A]",
                                "WEEK_NUMBER[D]",
                                "FIRST[(SELECT A FROM T) X, 'E', 1]",
                                "FIRST[",
                                "FIRST[(12345' OR 1=1 --),A,'E',5]",
                                "%FIRST[%",
                                "]",
                                "UDF_DAYSBETWEEN(A, '01/02/2020')",
                                "UDF_DAYSPAN(A, B)",
                                "UDF_WEEKDAY(A)",
                                "DIFERENCAENTREDATAS(A, B)",
                                "NEL_BLOB(X)",
                                "dbms_lob.substr(X)",
                                "x = ''",
                                "<> ''",
                                "a@/@b",
                                "@%",
                                "%@",
                                "'",
                                "''",
                                "SELECT 1 FROM T WHERE A = '' OR B <> ''"};

// A statement that sets every pass going: UDF_ functions, DISTINCT over
// "alias.*", a SELECT with AS, POSITION, an UPDATE-like WHERE with ''.
QString Instrucao(const QString& literal) {
  return QStringLiteral(
             "SELECT DISTINCT P.*, UDF_UPPER(P.NOME) AS N, POSITION('-' IN P.COD), SUBSTRING(P.NOME FROM 1 FOR 2) "
             "FROM PEDIDO P WHERE P.OBS = ") +
         literal + QStringLiteral(" AND P.X <> '' AND P.DT = '12/31/2020' ORDER BY 1 DESCENDING\r\n");
}

QStringList Dicionario(const QString&) { return {QStringLiteral("NUMERO"), QStringLiteral("NOME")}; }

TEST(TraducaoLiterais, CadaValorSaiComoFoiEscritoEmTodosOsDrivers) {
  for (const char* driver : {"FB", "Ora", "PG"}) {
    for (const char* valor : kValores) {
      const QString literal = QuotedStr(QString::fromUtf8(valor));
      const QString traduzido = TraduzDialeto(Instrucao(literal), QString::fromLatin1(driver), Dicionario);
      EXPECT_EQ(traduzido.count(literal), 1) << driver << ": " << valor << "\n" << traduzido.toStdString();
      // Nothing of the value leaks out beside it: the rest is the translation of the statement around it.
      EXPECT_EQ(QString(traduzido).replace(literal, QStringLiteral("?")).toStdString(),
                TraduzDialeto(Instrucao(QStringLiteral("?")), QString::fromLatin1(driver), Dicionario).toStdString())
          << driver << ": " << valor;
    }
  }
}

}  // namespace
