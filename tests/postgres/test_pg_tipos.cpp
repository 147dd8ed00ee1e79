// Every column type the ERP stores, through the ODBC driver and the "PG"
// mapping rules into the query's record set and out as text; NULLs, bytes,
// and text through UTF8 and WIN1252 databases.
#include <gtest/gtest.h>

#include "NelPostgresTeste.h"
#include "NelQuery.h"
#include "NelTestSupport.h"

namespace {

struct TTipoColuna {
  const char* nome;
  const char* tipo;     // as declared
  const char* valor;    // an SQL literal
  const char* texto;    // AsString, UTF-8
  TNelFieldType campo;  // after the mapping rules
};

const TTipoColuna kTipos[] = {
    {"smallint", "SMALLINT", "-32768", "-32768", ftSmallint},
    {"integer", "INTEGER", "2147483647", "2147483647", ftInteger},
    {"bigint_alem_do_double", "BIGINT", "9007199254740993", "9007199254740993", ftLargeint},
    {"dinheiro_vira_currency", "NUMERIC(15,2)", "-1234.05", "-1234,05", ftCurrency},
    {"quantidade_4_casas", "NUMERIC(15,4)", "2.5", "2,5", ftCurrency},
    {"seis_casas_vira_double", "NUMERIC(18,6)", "0.000125", "0,000125", ftFloat},
    {"double", "DOUBLE PRECISION", "1234.5678", "1234,5678", ftFloat},
    {"real_como_gravado", "REAL", "1.1", "1,1", ftFloat},
    {"date", "DATE", "'2026-03-01'", "01/03/2026", ftDate},
    {"time", "TIME", "'14:30:15'", "14:30:15", ftTime},
    {"timestamp_guarda_a_data", "TIMESTAMP", "'2026-03-01 14:30:15'", "01/03/2026 14:30:15", ftDateTime},
    {"char_preenchido", "CHAR(8)", "'ANA'", "ANA", ftFixedChar},
    {"varchar_acentos_vira_ansi", "VARCHAR(20)", "'Açúcar & Pão'", "Açúcar & Pão", ftString},
    {"varchar_sem_tamanho_longo", "VARCHAR", "repeat('x', 300)", "", ftString},
    {"text_vira_memo", "TEXT", "'observação' || chr(13) || chr(10) || 'fim'", "observação\r\nfim", ftMemo},
    {"boolean", "BOOLEAN", "true", "True", ftBoolean},
};

void PrintTo(const TTipoColuna& c, std::ostream* saida) { *saida << c.tipo << " " << c.valor; }

class TiposPostgres : public ::testing::TestWithParam<TTipoColuna> {
 protected:
  static void SetUpTestSuite() {
    static bool criada = false;
    if (!criada) PostgresCompartilhado().CriaBase("tipos");
    criada = true;
  }
  void Abre(const QString& sql) {
    PostgresCompartilhado().Configura(db, "tipos");
    q.SetDatabase(&db);
    q.SQL().Add(sql);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
  }
  TPastaTeste pasta;
  TNelDatabase db;
  TNelQuery q;
};

TEST_P(TiposPostgres, ChegaAoTextoSemPerda) {
  const TTipoColuna& c = GetParam();
  Abre(QString("SELECT CAST(%1 AS %2) AS VALOR, CAST(NULL AS %2) AS NULO")
           .arg(QString::fromUtf8(c.valor), QString::fromUtf8(c.tipo)));
  const QString esperado = QString::fromUtf8(c.texto);
  EXPECT_EQ(q.FieldByName("VALOR").AsString(), esperado.isEmpty() ? QString(300, 'x') : esperado);
  EXPECT_EQ(q.FieldByName("VALOR").DataType(), c.campo);
  EXPECT_TRUE(q.FieldByName("NULO").IsNull());
  EXPECT_EQ(q.FieldByName("NULO").AsString(), "");
}

INSTANTIATE_TEST_SUITE_P(Tipos, TiposPostgres, ::testing::ValuesIn(kTipos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The bytes of a bytea come out one character per byte, none replaced, long or short.
TEST_F(TiposPostgres, ByteaGuardaCadaByte) {
  Abre(
      "SELECT '\\x00ff41c3a780'::bytea AS CURTO, decode(repeat('00ff', 50000), 'hex') AS LONGO, "
      "CAST(NULL AS BYTEA) AS NULO");
  EXPECT_EQ(q.FieldByName("CURTO").AsString().toLatin1(), QByteArray("\x00\xFF\x41\xC3\xA7\x80", 6));
  EXPECT_EQ(q.FieldByName("LONGO").AsString().toLatin1(), QByteArray("\x00\xFF", 2).repeated(50000));
  EXPECT_TRUE(q.FieldByName("NULO").IsNull());
}

// A text longer than one piece of the long read, with a character outside Latin-1.
TEST_F(TiposPostgres, TextoLongoChegaInteiro) {
  Abre("SELECT repeat('ação€', 40000) AS XML");
  EXPECT_EQ(q.FieldByName("XML").AsString(), QString("ação€").repeated(40000));
}

class TextoPorCodificacao : public ::testing::TestWithParam<const char*> {
 protected:
  TPastaTeste pasta;
};

// What the program writes comes back the same, and the server stores it in
// its own encoding: "€" is one byte (0x80) in a WIN1252 database.
TEST_P(TextoPorCodificacao, IdaEVoltaSemPerda) {
  const QString codificacao = GetParam();
  const QString base = "texto_" + codificacao.toLower();
  PostgresCompartilhado().CriaBase(base, {"CREATE TABLE T (ID INTEGER, NOME VARCHAR(40))"}, codificacao);
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, base);
  const QString texto = "Açúcar & Pão – 5€ «ok»";
  TNelQuery grava;
  grava.SetDatabase(&db);
  grava.SQL().Add("INSERT INTO T VALUES (1, '" + texto + "')");
  grava.ExecSQL();
  db.CommitRetaining();
  TNelQuery le;
  le.SetDatabase(&db);
  le.SQL().Add("SELECT NOME, encode(convert_to(NOME, 'WIN1252'), 'hex') AS BYTES FROM T");
  le.Open();
  EXPECT_EQ(le.FieldByName("NOME").AsString(), texto);
  EXPECT_TRUE(le.FieldByName("BYTES").AsString().endsWith("20358020ab6f6bbb"))
      << le.FieldByName("BYTES").AsString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codificacoes, TextoPorCodificacao, ::testing::Values("UTF8", "WIN1252"));

// A character the WIN1252 database cannot hold is refused by the server, and nothing is stored.
TEST(TextoWin1252, CaractereForaDaCodificacaoERecusado) {
  TPastaTeste pasta;
  PostgresCompartilhado().CriaBase("texto_recusa", {"CREATE TABLE T (NOME VARCHAR(40))"}, "WIN1252");
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, "texto_recusa");
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("INSERT INTO T VALUES ('Łódź')");
  try {
    q.ExecSQL();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Mensagem().contains("has no equivalent in encoding \"WIN1252\"")) << e.Mensagem().toStdString();
  }
  db.CommitRetaining();
  TNelQuery conta;
  conta.SetDatabase(&db);
  conta.SQL().Add("SELECT COUNT(*) AS N FROM T");
  conta.Open();
  EXPECT_EQ(conta.FieldByName("N").AsInteger(), 0);
}

}  // namespace
