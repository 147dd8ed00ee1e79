// The PDF report of a grid read back with pdftotext: texts, their places in
// the page's units (96 per inch; pdftotext reports points, 72 per inch),
// the page break and the number formats.
#include <QProcess>
#include <QRegularExpression>

#include "FixtureGrade.h"

namespace {
struct TPalavra {
  int pagina;
  double x, y;  // top-left, in the report's units
  QString texto;
};

QList<TPalavra> LePDF(const QString& arquivo) {
  QProcess p;
  p.start("pdftotext", {"-bbox", arquivo, "-"});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0);
  QList<TPalavra> palavras;
  int pagina = 0;
  static const QRegularExpression re(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith("<page"))
      ++pagina;
    else
      palavras.append({pagina, m.captured(1).toDouble() / 0.75, m.captured(2).toDouble() / 0.75, m.captured(3)});
  }
  return palavras;
}

class ExportacaoPDF : public TFixtureGrade {
 protected:
  const TPalavra* Acha(const QList<TPalavra>& palavras, const QString& texto) {
    for (const TPalavra& p : palavras)
      if (p.texto == texto) return &p;
    ADD_FAILURE() << "not in the PDF: " << texto.toStdString();
    return nullptr;
  }
};
}  // namespace

// F = 8 in portrait (794 x 1123): rows from 86, 11 apart, a new page once y reaches 1075.
TEST_F(ExportacaoPDF, RowsPagesHeaderAndFormats) {
  QList<TLinhaTeste> linhas;
  for (int i = 1; i <= 100; ++i) linhas.append({i, "N", "S", QDate(2021, 3, 5), 1234.5, ""});
  Monta(linhas);
  rs->FieldByName("VALOR").SetDisplayFormat("#,##0.00");
  QFont fonte = grid->font();
  fonte.setPointSize(8);
  grid->setFont(fonte);
  grid->GetColumn("CODIGO")->SetWidth(40);
  grid->GetColumn("NOME")->SetWidth(60);
  grid->GetColumn("NOME")->SetVisible(false);
  grid->RodapePDF = "Zandor Distribuidora - (11) 5555-0100";
  home.DialogoArquivo().Respostas << home.Caminho("relatorio");
  grid->ExpPDFRetrato();
  EXPECT_EQ(home.Dialogos().Textos(), QStringList{"PDF gerado com sucesso."});

  const QList<TPalavra> palavras = LePDF(home.Caminho("relatorio.pdf"));
  QList<double> codigos1, codigos2;
  for (const TPalavra& p : palavras)
    if (p.x < 30 && p.y > 80 && p.texto.toInt() > 0) (p.pagina == 1 ? codigos1 : codigos2) << p.y;
  ASSERT_EQ(codigos1.size(), 90) << "rows 86 + 11k below 1075";
  ASSERT_EQ(codigos2.size(), 10);
  // The glyph box starts a little under the text's top.
  EXPECT_NEAR(codigos1[0], 86, 4);
  EXPECT_NEAR(codigos1[1] - codigos1[0], 11, 0.5);
  EXPECT_NEAR(codigos2[0], 86, 4);

  const TPalavra* sel = Acha(palavras, "S");
  ASSERT_TRUE(sel);
  EXPECT_NEAR(sel->x, 25 + 40 + 2 + 60 + 2, 2) << "the hidden NOME keeps its width";
  EXPECT_TRUE(Acha(palavras, "1.234,50"));
  EXPECT_TRUE(Acha(palavras, "Pedidos")) << "the window's title";
  int paginas = 0;
  for (const TPalavra& p : palavras)
    if (p.texto == "Pág.:") ++paginas;
  EXPECT_EQ(paginas, 2);
  EXPECT_TRUE(Acha(palavras, "5555-0100"));
}

// Landscape: the page is as wide as the portrait page is high, and the
// right-aligned texts follow its width.
TEST_F(ExportacaoPDF, LandscapeIsAsWideAsPortraitIsHigh) {
  Monta();
  grid->RodapePDF = "Zandor Distribuidora - (11) 5555-0100";
  home.DialogoArquivo().Respostas << home.Caminho("paisagem.pdf");
  grid->ExpPDFPaisagem();
  QProcess p;
  p.start("pdfinfo", {home.Caminho("paisagem.pdf")});
  p.waitForFinished(60000);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("842 x 595 pts")) << "A4 landscape";
  const QList<TPalavra> palavras = LePDF(home.Caminho("paisagem.pdf"));
  const TPalavra* pagina = Acha(palavras, "Pág.:");
  ASSERT_TRUE(pagina);
  EXPECT_GT(pagina->x, 1000) << "right-aligned against the landscape width";
  EXPECT_EQ(palavras.back().pagina, 1);
}
