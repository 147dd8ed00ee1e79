// The text import: the file's lines into an in-memory record set, the
// question before loading into one that holds records, and a refused file.
#include <gtest/gtest.h>

#include "AuxTeste.h"
#include "NelExportacao.h"
#include "NelImportaTexto.h"
#include "NelRecordSet.h"
#include "NelTestSupport.h"

namespace {
// Feeds small text files to ImportaTXT and checks the records they become in an in-memory record
// set. Importa writes the bytes to a file in the temporary home, queues it as the file dialog's
// answer and runs the import; Linhas then gives the records as "CODIGO|NOME". The record set lives
// through the test, so a second Importa meets the first one's rows and brings up the question
// about clearing them, whose answer must be queued beforehand.
class Importacao : public ::testing::Test {
 protected:
  void SetUp() override {
    rs.FieldDefs().Add("CODIGO", ftInteger);
    rs.FieldDefs().Add("NOME", ftString, 30);
    rs.CreateDataSet();
  }
  void Importa(const QByteArray& conteudo) {
    home.EscreveArquivo("entrada.txt", conteudo);
    home.DialogoArquivo().Respostas << home.Caminho("entrada.txt");
    ImportaTXT(&rs, dialogo);
  }
  // Moves the cursor through the whole set and leaves it at the end, so a test that reads fields
  // afterwards must position it again.
  QStringList Linhas() {
    QStringList linhas;
    for (rs.First(); !rs.Eof(); rs.Next())
      linhas << rs.FieldByName("CODIGO").AsString() + "|" + rs.FieldByName("NOME").AsString();
    return linhas;
  }

  TPastaTeste home;
  TNelClientDataSet rs;
  TNelArquivoExp dialogo;
};
}  // namespace

TEST_F(Importacao, EachLineIsOneRecordAndAnEmptyPairSetsBothFields) {
  // The first line names the fields. ";;" splits into two empty values, one per field, so it still
  // adds a record, with both blank.
  Importa("CODIGO;NOME\r\n3;CARLA\r\n;;\r\n");
  EXPECT_EQ(Linhas(), (QStringList{"3|CARLA", "|"}));
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty()) << "no question for an empty record set";
}

TEST_F(Importacao, LinesWhoseNamesMatchNoFieldAddNothing) {
  Importa("CIDADE;UF\r\nSantos;SP\r\n");
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(DivideValores, TrailingSeparatorAddsNoValueAndAdjacentOnesGiveEmptyValues) {
  EXPECT_EQ(DivideValores("a;b;"), (QStringList{"a", "b"}));
  EXPECT_EQ(DivideValores("a;;b"), (QStringList{"a", "", "b"}));
  // A separator closes the value before it, so two of them make two empty values and not three.
  EXPECT_EQ(DivideValores(";;"), (QStringList{"", ""}));
  EXPECT_EQ(DivideValores(""), QStringList());
}

TEST_F(Importacao, Star13StandsForALineBreakAndExtraValuesAreDropped) {
  // The header's last separator adds no third name, so "sobra" has no column to go to. The *13*
  // inside the value becomes CR LF.
  Importa("CODIGO;NOME;\n5;linha1*13*linha2;sobra;\n");
  ASSERT_EQ(rs.RecordCount(), 1);
  rs.First();
  EXPECT_EQ(rs.FieldByName("NOME").AsString(), "linha1\r\nlinha2");
}

TEST_F(Importacao, FilesWithAByteOrderMarkAreReadInItsEncodingOthersInAnsi) {
  // The mark stands in a literal of its own, as the "C" of CODIGO would be read as another hex
  // digit. It announces UTF-8, where "é" takes two bytes.
  Importa(
      "\xEF\xBB\xBF"
      "CODIGO;NOME\r\n1;Jos\xC3\xA9\r\n");
  // Without a mark, the single byte \xE3 is read as the ANSI "ã". The set already holds a record
  // and no answer is queued, yet José stays: an unanswered question does not clear.
  Importa("CODIGO;NOME\r\n2;Jo\xE3o\r\n");
  EXPECT_EQ(Linhas(), (QStringList{"1|José", "2|João"}));
}

TEST_F(Importacao, NoKeepsTheRowsAndAppendsYesClearsThemFirst) {
  Importa("CODIGO;NOME\n1;ANA\n");
  // These serve the second and third imports. The first meets an empty set and asks nothing, hence
  // two recorded questions for three imports.
  home.Dialogos().Respostas << mbNo << mbYes;
  Importa("CODIGO;NOME\n2;BIA\n");
  EXPECT_EQ(Linhas(), (QStringList{"1|ANA", "2|BIA"}));
  Importa("CODIGO;NOME\n3;CARLA\n");
  EXPECT_EQ(Linhas(), (QStringList{"3|CARLA"}));
  ASSERT_EQ(home.Dialogos().Registro.size(), 2);
  const TNelPedidoDialogo& pergunta = home.Dialogos().Registro[0];
  EXPECT_EQ(pergunta.Texto, "Deseja limpar os dados antes de prosseguir com a importação?");
  EXPECT_EQ(pergunta.Titulo, "Importação de dados");
  EXPECT_EQ(pergunta.Botoes, mbYes | mbNo);
  EXPECT_EQ(pergunta.BotaoPadrao(), mbNo);
}

// A value the field cannot take stops the import: the rows as they were
// before come back (even after "Yes" cleared them), and the line is named.
TEST_F(Importacao, ARefusedFileLeavesTheRecordSetAsItWas) {
  Importa("CODIGO;NOME\n1;ANA\n2;BIA\n");
  home.Dialogos().Respostas << mbYes;
  try {
    Importa("CODIGO;NOME\n3;CARLA\nquatro;DORA\n5;ELIS\n");
    FAIL() << "no error";
  } catch (const ENelErro& e) {
    EXPECT_TRUE(e.Mensagem().startsWith("Erro na linha 3 do arquivo: ")) << e.Mensagem().toStdString();
  }
  EXPECT_EQ(Linhas(), (QStringList{"1|ANA", "2|BIA"}));
  // No half-filled record may be left open for editing.
  EXPECT_EQ(rs.State(), dsBrowse);
}

TEST_F(Importacao, TheTextExportReadsBackAsItWasWritten) {
  Importa("CODIGO;NOME\n1;ANA\n2;Z\xE9\n");
  home.DialogoArquivo().Respostas << home.Caminho("volta");
  TNelArquivoExp exp;
  // The export writes labels as its header and the import looks for field names. The round trip
  // works because no label is set here, so the two are the same.
  ASSERT_TRUE(ExportaRecordSet(&rs, TNelFormatoExp::Txt, exp));
  TNelClientDataSet copia;
  copia.FieldDefs().Add("CODIGO", ftInteger);
  copia.FieldDefs().Add("NOME", ftString, 30);
  copia.CreateDataSet();
  home.DialogoArquivo().Respostas << exp.Nome;
  ImportaTXT(&copia, dialogo);
  ASSERT_EQ(copia.RecordCount(), 2);
  copia.Last();
  EXPECT_EQ(copia.FieldByName("NOME").AsString(), "Zé");
}
