// The PDF report of a grid read back with pdftotext: texts, their places in
// the page's units (96 per inch; pdftotext reports points, 72 per inch),
// the page break and the number formats.
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "FixtureGrade.h"
#include "NelDatabase.h"
#include "NelExportacao.h"
#include "NelFirebirdTeste.h"
#include "NelTable.h"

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
  EXPECT_EQ(home.Dialogos().Textos(),
            QStringList{"PDF gerado com sucesso.\r\nArquivo: " + home.Caminho("relatorio.pdf")});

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
  EXPECT_NEAR(sel->x, 25 + 40 + 2, 2) << "the hidden NOME is left out, SEL takes its place";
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

// With the grid's Empresa table open, the page carries the company's logo
// stretched into 25,25-115,75 and its name centred at the top, the title
// below them. The logo is checked on the page turned into an image at the
// report's own resolution (one pixel per unit).
TEST_F(ExportacaoPDF, CompanyLogoAndNameComeFromTheEmpresaTable) {
  QImage logo(30, 10, QImage::Format_RGB32);
  logo.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  TBaseFirebirdTeste base({"CREATE TABLE EMPRESA (EMP_PAT VARCHAR(4), EMP_NOME VARCHAR(60), EMP_LOGO BLOB)"});
  base.Executa({"INSERT INTO EMPRESA VALUES ('_001', 'Distribuidora Zandor', x'" + QString(png.toHex()) + "')"});
  TNelDatabase db;
  base.Configura(db);
  TNelTable empresa;
  empresa.SetDatabase(&db);
  empresa.SetTableName("EMPRESA");
  empresa.Open();
  Monta();
  grid->SetEmpresa(&empresa);
  home.DialogoArquivo().Respostas << home.Caminho("empresa.pdf");
  grid->ExpPDFRetrato();
  EXPECT_EQ(home.Dialogos().Textos(),
            QStringList{"PDF gerado com sucesso.\r\nArquivo: " + home.Caminho("empresa.pdf")});

  // A desktop with no program for PDF: the message says where the report is.
  DefineAbreArquivo([](const QString&) { return false; });
  home.DialogoArquivo().Respostas << home.Caminho("sem-leitor.pdf");
  grid->ExpPDFRetrato();
  DefineAbreArquivo(nullptr);
  EXPECT_EQ(home.Dialogos().Textos().value(1),
            "PDF gerado com sucesso.\r\nNenhum programa deste computador abre PDF; abra o arquivo pela pasta: " +
                home.Caminho("sem-leitor.pdf"));

  const QList<TPalavra> palavras = LePDF(home.Caminho("empresa.pdf"));
  const TPalavra* nome = Acha(palavras, "Distribuidora");
  const TPalavra* titulo = Acha(palavras, "Pedidos");
  ASSERT_TRUE(nome && titulo);
  EXPECT_NEAR(nome->y, 25, 4);
  EXPECT_GT(nome->x, 200) << "centred on the page";
  EXPECT_LT(nome->x, 400);
  EXPECT_GT(titulo->y, nome->y);

  QProcess imagem;
  imagem.start("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", home.Caminho("empresa.pdf"),
                            home.Caminho("pagina")});
  imagem.waitForFinished(60000);
  const QImage pagina(home.Caminho("pagina.png"));
  ASSERT_FALSE(pagina.isNull());
  // The page's colours come back within a step of the picture's.
  auto vermelho = [&](int x, int y) {
    const QColor c = pagina.pixelColor(x, y);
    return c.red() > 240 && c.green() < 16 && c.blue() < 16;
  };
  EXPECT_TRUE(vermelho(70, 50)) << "inside the logo's rectangle";
  EXPECT_TRUE(vermelho(112, 72));
  EXPECT_FALSE(vermelho(20, 50)) << "left of it";
  EXPECT_FALSE(vermelho(70, 80)) << "below it";
}

// A grid far wider than the page, one column hidden and one moved by the
// operator: every column seen reaches the report, in the order it stands,
// over as many pages as it takes; each page opens with the key column and
// says which columns it holds. The hidden one is not printed at all.
TEST_F(ExportacaoPDF, AWideGridSpreadsOverPagesAndLeavesNoColumnOut) {
  Monta();
  auto largo = std::make_unique<TNelRecordSet>(TNelTipoRecordSet::ClientDataSet);
  const auto nome = [](const char* prefixo, int c) { return QString("%1%2").arg(prefixo).arg(c, 2, 10, QChar('0')); };
  for (int c = 1; c <= 14; ++c) largo->FieldDefs().Add(nome("C", c), ftString, 20);
  largo->CreateDataSet();
  for (int r = 1; r <= 3; ++r) {
    largo->Append();
    for (int c = 1; c <= 14; ++c) largo->FieldByName(nome("C", c)).SetAsString(nome("v", c) + "x" + QString::number(r));
    largo->Post();
  }
  largo->First();
  grid->ClearColumns();
  for (int c = 1; c <= 14; ++c) grid->AddColumn(nome("C", c), nome("Titulo", c), 110);
  grid->SetDataSet(largo.get());
  rs = std::move(largo);
  grid->GetColumn("C05")->SetVisible(false);
  grid->horizontalHeader()->moveSection(13, 1);  // C14 dragged next to C01
  grid->ChavePDF = "C03";
  QStringList vistas{"01", "14", "02", "03", "04"};
  for (int c = 6; c <= 13; ++c) vistas << nome("", c);

  for (const bool paisagem : {false, true}) {
    SCOPED_TRACE(paisagem ? "paisagem" : "retrato");
    const QString arquivo = home.Caminho(paisagem ? "largo-paisagem.pdf" : "largo-retrato.pdf");
    home.DialogoArquivo().Respostas << arquivo;
    grid->ExpPDF(paisagem);
    const QList<TPalavra> palavras = LePDF(arquivo);
    ASSERT_FALSE(palavras.isEmpty());
    const int paginas = palavras.back().pagina;
    EXPECT_GT(paginas, 1);
    QSet<QString> titulos, celulas;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
      QList<TPalavra> daPagina;
      bool legenda = false;
      for (const TPalavra& p : palavras) {
        if (p.pagina != pagina) continue;
        if (p.texto.startsWith("Titulo")) daPagina << p;
        if (p.texto.startsWith("v")) celulas << p.texto.mid(1, 2);
        legenda |= p.texto.startsWith("Coluna");
      }
      EXPECT_TRUE(legenda) << "page " << pagina << " says which columns it holds";
      std::sort(daPagina.begin(), daPagina.end(), [](const TPalavra& a, const TPalavra& b) { return a.x < b.x; });
      ASSERT_FALSE(daPagina.isEmpty());
      EXPECT_EQ(daPagina[0].texto, "Titulo03") << "page " << pagina << " opens with the key";
      EXPECT_NEAR(daPagina[0].x, 25, 2);
      for (qsizetype i = 2; i < daPagina.size(); ++i)
        EXPECT_LT(vistas.indexOf(daPagina[i - 1].texto.mid(6)), vistas.indexOf(daPagina[i].texto.mid(6)))
            << "page " << pagina << ": the grid's order";
      for (const TPalavra& t : daPagina) titulos << t.texto.mid(6);
    }
    for (const QString& c : vistas) {
      EXPECT_TRUE(titulos.contains(c)) << "caption of C" << c.toStdString();
      EXPECT_TRUE(celulas.contains(c)) << "a cell of C" << c.toStdString();
    }
    EXPECT_FALSE(titulos.contains("05")) << "the hidden column is left out";
    EXPECT_FALSE(celulas.contains("05"));
  }
}
