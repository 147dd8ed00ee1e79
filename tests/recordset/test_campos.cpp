// Fields: types, sizes, conversions, display, and the life of the set.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "NelEstacao.h"

namespace {
// The cut happens when the value is set, not at Post, since the first check reads the field while
// the row is still in edit. The text of 16 characters is cut to the 12 that DefineCampos gives
// NUMERO, and "SIM" in a field of size 1 becomes "S".
TEST(Campos, TextoMaiorQueOTamanhoECortadoNaGravacao) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  rs.Append();
  rs.FieldByName("NUMERO").SetAsString("1234567890ABCDEF");
  rs.FieldByName("SELECIONAR").SetAsString("SIM");
  EXPECT_EQ(rs.FieldByName("NUMERO").AsString(), "1234567890AB");  // visible while editing
  rs.Post();
  EXPECT_EQ(rs.FieldByName("NUMERO").AsString(), "1234567890AB");
  EXPECT_EQ(rs.FieldByName("SELECIONAR").AsString(), "S");
}

TEST(Campos, AcessoPorNomeSemDiferencaDeCaixaEErroParaNomeInexistente) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  // Comparing addresses shows that both spellings reach the same field object, not two equal ones.
  EXPECT_EQ(&rs.FieldByName("numero"), &rs.FieldByName("NUMERO"));
  // FindField answers a missing name with a null pointer, while FieldByName throws, so callers of
  // FindField must test the result.
  EXPECT_EQ(rs.FindField("Nada"), nullptr);
  try {
    rs.FieldByName("NADA");
    // FAIL() records the failure and leaves the test, so it is reached only when the call above
    // does not throw.
    FAIL();
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(), "Campo 'NADA' não encontrado.");
  }
}

TEST(Campos, ConversoesEntreTiposComAsRegrasDaEstacao) {
  TNelClientDataSet rs;
  rs.FieldDefs().Add("I", ftInteger);
  rs.FieldDefs().Add("F", ftFloat);
  rs.FieldDefs().Add("D", ftDate);
  rs.FieldDefs().Add("DH", ftDateTime);
  rs.FieldDefs().Add("B", ftBoolean);
  rs.FieldDefs().Add("M", ftMemo);
  rs.FieldDefs().Add("C", ftCurrency);
  rs.FieldDefs().Add("T", ftString, 10);
  rs.CreateDataSet();
  rs.Append();
  // The blanks around the number are dropped before conversion.
  rs.FieldByName("I").SetAsString(" 42 ");
  rs.FieldByName("F").SetAsString("1234,5");
  rs.FieldByName("D").SetAsString("31/01/2021");
  rs.FieldByName("DH").SetAsDateTime(QDateTime(QDate(2021, 1, 31), QTime(13, 5, 7)));
  rs.FieldByName("B").SetAsString("False");
  rs.FieldByName("M").SetAsString(QString(5000, QChar(u'é')));
  // The fifth decimal is rounded, not dropped: 1.23456 becomes 1.2346, where a plain cut would
  // give 1.2345.
  rs.FieldByName("C").SetAsFloat(1.23456);
  rs.FieldByName("T").SetAsFloat(2.5);
  rs.Post();
  EXPECT_EQ(rs.FieldByName("I").AsInteger(), 42);
  EXPECT_EQ(rs.FieldByName("I").AsString(), "42");
  EXPECT_DOUBLE_EQ(rs.FieldByName("F").AsFloat(), 1234.5);
  EXPECT_EQ(rs.FieldByName("F").AsString(), "1234,5");
  // A date without a time reads as midnight of that day.
  EXPECT_EQ(rs.FieldByName("D").AsDateTime(), QDateTime(QDate(2021, 1, 31), QTime(0, 0)));
  EXPECT_EQ(rs.FieldByName("D").AsString(), "31/01/2021");
  EXPECT_EQ(rs.FieldByName("DH").AsString(), "31/01/2021 13:05:07");
  EXPECT_FALSE(rs.FieldByName("B").AsBoolean());
  EXPECT_EQ(rs.FieldByName("B").AsString(), "False");
  EXPECT_EQ(rs.FieldByName("M").AsString().size(), 5000);   // blobs have no size limit
  EXPECT_DOUBLE_EQ(rs.FieldByName("C").AsFloat(), 1.2346);  // currency keeps four places
  EXPECT_EQ(rs.FieldByName("T").AsString(), "2,5");
  // The variant has the field's own type, even though the value came in as text.
  EXPECT_EQ(rs.FieldByName("I").AsVariant().typeId(), QMetaType::Int);
  EXPECT_EQ(rs.FieldByName("D").AsVariant().toDate(), QDate(2021, 1, 31));
}

TEST(Campos, ValorInvalidoParaOTipoELevantadoSemAlterarOCampo) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  rs.Append();
  rs.FieldByName("CODIGO").SetAsInteger(7);
  try {
    rs.FieldByName("CODIGO").SetAsString("sete");
    FAIL();
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(), "'sete' não é um valor inteiro válido.");
  }
  // The text has the right shape but names a day that February lacks, so the calendar is checked
  // as well as the pattern.
  EXPECT_THROW(rs.FieldByName("EMISSAO").SetAsString("31/02/2021"), ENelErro);
  // The 7 set before the refused "sete" is still there, because a failed conversion leaves the
  // edited value alone.
  EXPECT_EQ(rs.FieldByName("CODIGO").AsInteger(), 7);
  rs.FieldByName("CODIGO").SetAsString("");  // an empty text clears a number
  EXPECT_TRUE(rs.FieldByName("CODIGO").IsNull());
}

TEST(Campos, NuloTextoVazioELeiturasPadrao) {
  TNelClientDataSet rs;
  DefineCampos(rs);
  // Posting without assigning a value leaves the fields null, which the reads below rely on.
  rs.Append();
  rs.Post();
  const TNelField& codigo = rs.FieldByName("CODIGO");
  EXPECT_TRUE(codigo.IsNull());
  // A null reads as 0 or as empty text, so these reads cannot tell it from a real zero. IsNull and
  // an invalid variant can.
  EXPECT_EQ(codigo.AsInteger(), 0);
  EXPECT_EQ(codigo.AsString(), "");
  EXPECT_FALSE(codigo.AsVariant().isValid());
  EXPECT_FALSE(rs.FieldByName("EMISSAO").AsDateTime().isValid());
  rs.Edit();
  rs.FieldByName("NOME").SetAsString("");
  rs.Post();
  EXPECT_FALSE(rs.FieldByName("NOME").IsNull());  // an empty text is kept as such
}

struct TCasoFormato {
  const char* Formato;
  double Valor;
  const char* Esperado;
};

class TFormatoExibicao : public ::testing::TestWithParam<TCasoFormato> {};

// Each case checks two ways to the same text: the field's DisplayText for the current row, and
// TextoExibicao for row 0, column 0. They must agree, or a grid would show something other than
// the field does.
TEST_P(TFormatoExibicao, MostraComOFormatoEAEstacao) {
  TNelClientDataSet rs;
  rs.FieldDefs().Add("PRECO", ftFloat);
  rs.CreateDataSet();
  // The format belongs to the field, so it can be set before there is a row.
  rs.FieldByName("PRECO").SetDisplayFormat(GetParam().Formato);
  rs.Append();
  rs.FieldByName("PRECO").SetAsFloat(GetParam().Valor);
  rs.Post();
  EXPECT_EQ(rs.FieldByName("PRECO").DisplayText(), QString::fromUtf8(GetParam().Esperado));
  EXPECT_EQ(rs.TextoExibicao(0, 0), QString::fromUtf8(GetParam().Esperado));
}

// In a format, the comma asks for grouping and the dot marks the decimals, while the result uses
// the station's dot for thousands and comma for decimals. So "#,0.00" turns 1234567.891 into
// "1.234.567,89". A "#" after the dot is optional, which makes 1000 show as "1.000", a grouped
// thousand with no decimals. The section after ";" formats negatives and replaces the minus sign:
// -3 gives "(3,00)".
INSTANTIATE_TEST_SUITE_P(Formatos, TFormatoExibicao,
                         ::testing::Values(TCasoFormato{"0.00", 1234.5, "1234,50"},
                                           TCasoFormato{"#,0.00", 1234567.891, "1.234.567,89"},
                                           TCasoFormato{"#,0.00", -1234.5, "-1.234,50"},
                                           TCasoFormato{"0.00", 0.004, "0,00"},
                                           TCasoFormato{"#,##0.###", 1000, "1.000"}, TCasoFormato{"", 2.5, "2,5"},
                                           TCasoFormato{"0.00;(0.00)", -3, "(3,00)"}));

TEST(Campos, MoedaSemExibicaoMonetariaUsaOFormato) {
  TNelClientDataSet rs;
  rs.FieldDefs().Add("TOTAL", ftCurrency);
  rs.CreateDataSet();
  rs.Append();
  rs.FieldByName("TOTAL").SetAsFloat(1234.5);
  rs.Post();
  EXPECT_EQ(rs.FieldByName("TOTAL").DisplayText(), "R$ 1.234,50");
  // With the monetary display off, the format decides the text and the "R$" prefix goes away.
  rs.FieldByName("TOTAL").SetCurrency(false);
  rs.FieldByName("TOTAL").SetDisplayFormat("#,0.00");
  EXPECT_EQ(rs.FieldByName("TOTAL").DisplayText(), "1.234,50");
  // No label was set, so the field's name stands in for it.
  EXPECT_EQ(rs.FieldByName("TOTAL").DisplayLabel(), "TOTAL");
}

TEST(Campos, RecriarMantemOsObjetosDeCampoEEsvaziarMantemDefinicoes) {
  TNelClientDataSet rs;
  Preenche(rs);
  // The pointer is kept through emptying, closing and recreating, as code that holds on to a field
  // would do.
  TNelField* nome = &rs.FieldByName("NOME");
  nome->SetDisplayLabel("Nome");
  rs.EmptyDataSet();
  EXPECT_TRUE(rs.IsEmpty());
  EXPECT_EQ(&rs.FieldByName("NOME"), nome);
  rs.Close();
  EXPECT_FALSE(rs.Active());
  // No definitions are added again: the ones from before Close are reused, and the field keeps its
  // label.
  rs.CreateDataSet();
  EXPECT_EQ(&rs.FieldByName("NOME"), nome);
  EXPECT_EQ(nome->DisplayLabel(), "Nome");
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(Campos, EscritaForaDeEdicaoEConjuntoFechadoSaoRecusados) {
  TNelClientDataSet rs;
  EXPECT_THROW(rs.CreateDataSet(), ENelErro);  // no definitions
  DefineCampos(rs);
  // DefineCampos leaves the set open but not in edit, and a write needs Append or Edit first.
  EXPECT_THROW(rs.FieldByName("NOME").SetAsString("x"), ENelErro);
  rs.Close();
  EXPECT_THROW(rs.Append(), ENelErro);
  // Reading a field of a closed set gives empty text instead of throwing, unlike Append above.
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "");
}
}  // namespace
