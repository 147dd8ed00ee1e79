// The grid's exports: the visible columns go to the spreadsheet, every field
// to the text formats, and an error ends in a message box.
#include <QJsonArray>
#include <QJsonObject>

#include "../exporta/LeituraExportacao.h"
#include "FixtureGrade.h"

using ExportacaoGrade = TFixtureGrade;

TEST_F(ExportacaoGrade, SpreadsheetTakesTheVisibleColumnsWithTheirCaptions) {
  Monta();
  grid->GetColumn("NOME")->SetVisible(false);
  grid->GetColumn("VALOR")->SetTitleCaption("Valor total");
  home.DialogoArquivo().Respostas << home.Caminho("pedidos");
  grid->ExpXLS();
  EXPECT_EQ(grid->sdExp.Nome, home.Caminho("pedidos"));
  const QJsonObject c = LeExportacao("xlsx", home.Caminho("pedidos.xlsx")).toObject()["celulas"].toObject();
  EXPECT_EQ(c["A1"].toObject()["valor"], "CODIGO");
  EXPECT_EQ(c["B1"].toObject()["valor"], "SEL") << "NOME is hidden and leaves no gap";
  EXPECT_EQ(c["D1"].toObject()["valor"], "Valor total");
  EXPECT_EQ(c["B2"].toObject()["valor"], "N") << "rows in the record set's order";
}

TEST_F(ExportacaoGrade, TextTakesEveryFieldAndAnErrorIsShown) {
  Monta();
  grid->GetColumn("NOME")->SetVisible(false);
  home.DialogoArquivo().Respostas << home.Caminho("pedidos") << home.Caminho("pedidos");
  grid->ExpTXT();
  EXPECT_TRUE(home.LeArquivo("pedidos.txt").startsWith("CODIGO;NOME;SEL;DATA;VALOR;OBS;\r\n3;CARLA;N;"));
  rs->FieldByName("OBS").SetDisplayLabel("Observação do pedido");
  grid->ExpXML();
  EXPECT_FALSE(QFile::exists(home.Caminho("pedidos.xml")));
  ASSERT_EQ(home.Dialogos().Registro.size(), 2);
  EXPECT_EQ(home.Dialogos().Registro[1].Icone, TNelIcone::Erro);
  EXPECT_TRUE(home.Dialogos().Registro[1].Texto.contains("\"Observação do pedido\""));
}
