// Every column type the ERP stores, through the Firebird driver into the
// query's record set and out as text: each storage width of a scaled number,
// values that a double cannot hold, padding, accents, bytes, and NULL.
#include <gtest/gtest.h>

#include "NelFirebirdTeste.h"
#include "NelQuery.h"
#include "NelTestSupport.h"

namespace {

struct TTipoColuna {
  const char* nome;
  const char* tipo;   // as declared in the DDL
  const char* valor;  // an SQL literal
  const char* texto;  // AsString, UTF-8
};

const TTipoColuna kTipos[] = {
    {"smallint", "SMALLINT", "-32768", "-32768"},
    {"integer", "INTEGER", "2147483647", "2147483647"},
    {"bigint_alem_do_double", "BIGINT", "9007199254740993", "9007199254740993"},
    {"bigint_maximo", "BIGINT", "9223372036854775807", "9223372036854775807"},
    {"numeric_4_2_em_16_bits", "NUMERIC(4,2)", "-0.05", "-0,05"},
    {"decimal_9_2_em_32_bits", "DECIMAL(9,2)", "10.5", "10,5"},
    {"numeric_18_4_em_64_bits", "NUMERIC(18,4)", "12345.6789", "12345,6789"},
    {"double", "DOUBLE PRECISION", "1234.5678", "1234,5678"},
    {"float_como_gravado", "FLOAT", "1.1", "1,1"},
    {"date", "DATE", "'2026-03-01'", "01/03/2026"},
    {"time", "TIME", "'14:30:15'", "14:30:15"},
    {"timestamp", "TIMESTAMP", "'2026-03-01 14:30:15'", "01/03/2026 14:30:15"},
    {"timestamp_meia_noite", "TIMESTAMP", "'2026-03-01 00:00:00'", "01/03/2026"},
    {"char_preenchido", "CHAR(8)", "'ANA'", "ANA"},
    {"varchar_acentos", "VARCHAR(20)", "'Açúcar & Pão'", "Açúcar & Pão"},
    {"blob_texto", "BLOB SUB_TYPE TEXT", "'observação' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'fim'",
     "observação\r\nfim"},
};

void PrintTo(const TTipoColuna& c, std::ostream* saida) { *saida << c.tipo << " " << c.valor; }

class TiposFirebird : public ::testing::TestWithParam<TTipoColuna> {
 protected:
  static void SetUpTestSuite() { gBase = std::make_unique<TBaseFirebirdTeste>(); }
  static void TearDownTestSuite() { gBase.reset(); }
  // One row: the value and a NULL of the same type.
  void Abre(const QString& tipo, const QString& valor) {
    gBase->Configura(db);
    q.SetDatabase(&db);
    q.SQL().Add(QString("SELECT CAST(%1 AS %2) AS VALOR, CAST(NULL AS %2) AS NULO FROM RDB$DATABASE").arg(valor, tipo));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
  }
  static std::unique_ptr<TBaseFirebirdTeste> gBase;
  TPastaTeste pasta;
  TNelDatabase db;
  TNelQuery q;
};
std::unique_ptr<TBaseFirebirdTeste> TiposFirebird::gBase;

TEST_P(TiposFirebird, ChegaAoTextoSemPerda) {
  const TTipoColuna& c = GetParam();
  Abre(QString::fromUtf8(c.tipo), QString::fromUtf8(c.valor));
  EXPECT_EQ(q.FieldByName("VALOR").AsString(), QString::fromUtf8(c.texto));
  EXPECT_TRUE(q.FieldByName("NULO").IsNull());
  EXPECT_EQ(q.FieldByName("NULO").AsString(), "");
}

INSTANTIATE_TEST_SUITE_P(Tipos, TiposFirebird, ::testing::ValuesIn(kTipos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The bytes of a binary BLOB come out one character per byte, none replaced.
TEST_F(TiposFirebird, BlobBinarioGuardaCadaByte) {
  Abre("BLOB SUB_TYPE BINARY", "x'00FF41C3A780'");
  const QString texto = q.FieldByName("VALOR").AsString();
  EXPECT_EQ(texto.toLatin1(), QByteArray("\x00\xFF\x41\xC3\xA7\x80", 6));
  EXPECT_EQ(texto.size(), 6);
  EXPECT_TRUE(q.FieldByName("NULO").IsNull());
}

}  // namespace
