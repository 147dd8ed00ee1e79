// The grid's exports: the visible columns go to the spreadsheet, every field
// to the text formats, and an error ends in a message box.
#include <QJsonArray>
#include <QJsonObject>
#include <QProgressDialog>
#include <QTimer>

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

// A long export moves a progress bar and lets the window's timers and paints
// run while the busy cursor is on; it is gone with the export, and the
// current record is where it was.
TEST_F(ExportacaoGrade, ALongExportShowsProgressAndKeepsTheWindowAlive) {
  QList<TLinhaTeste> linhas;
  for (int i = 1; i <= 2000; ++i) linhas.append({i, "CLIENTE", "N", QDate(2021, 3, 5), 10.5, ""});
  Monta(linhas);
  rs->SetRecNo(7);
  int maior = 0, vezes = 0;
  bool aguarde = true;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    ++vezes;
    aguarde =
        aguarde && QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    if (auto* barra = janela.findChild<QProgressDialog*>()) maior = std::max(maior, barra->value());
  });
  vigia.start(0);
  for (const char* formato : {"txt", "pdf"}) {
    maior = vezes = 0;
    home.DialogoArquivo().Respostas << home.Caminho(QString("longo.") + formato);
    formato == QLatin1String("txt") ? grid->ExpTXT() : grid->ExpPDFRetrato();
    EXPECT_GT(vezes, 0) << formato << ": the window ran its events during the export";
    EXPECT_TRUE(aguarde) << formato << ": the busy cursor was on";
    EXPECT_GE(maior, 500) << formato;
    EXPECT_EQ(janela.findChild<QProgressDialog*>(), nullptr) << formato;
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(rs->RecNo(), 7);
}
