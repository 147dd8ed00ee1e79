// The exports against bare loops over the same record set, each as the least
// time of five repetitions:
// - the text export of 100k rows x 10 fields (saved whole under its name)
//   against plain buffered writes of the same bytes (stdio); bound 1.5x CPU;
// - the spreadsheet of the same rows against a bare libxlsxwriter loop
//   writing the same cells; bound 1.3x CPU;
// - the PDF report of 10k rows against a bare QPainter loop drawing the same
//   texts at the same places on the same pages; bound 2x CPU.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "NelEstacao.h"
#include "NelExportaPDF.h"
#include "NelExportaPlanilha.h"
#include "NelExportaTexto.h"
#include "NelGravaArquivo.h"
#include "NelNumerosC.h"
#include "NelRecordSet.h"
#include "NelRelatorBench.h"

namespace {
// Each product export and its hand-written counterpart read one lazily filled record set, write
// into one temporary folder and leave their CPU times in the reporter, keyed by function name.
// main then divides the times pair by pair and turns the verdicts into the exit status. The PDF
// pair works on a smaller set copied out of the large one. Every benchmark fetches its data before
// its timed loop, so the cost of filling the sets stays out of the figures, whichever benchmark
// runs first.
constexpr int kLinhas = 100000, kLinhasPDF = 10000;

// Fills the set on the first call and hands out the same object afterwards; Active() serves as the
// already-built test. The column order is a contract: 0-2 integers, 3-6 texts, 7-8 floats, 9 the
// date. The fill below and the bare spreadsheet loop address columns by these positions, so a
// field added or moved here must be followed there.
TNelClientDataSet& Dados() {
  static TNelClientDataSet rs;
  if (rs.Active()) return rs;
  for (int c = 0; c < 3; ++c) rs.FieldDefs().Add(QStringLiteral("INTEIRO%1").arg(c), ftInteger);
  for (int c = 0; c < 4; ++c) rs.FieldDefs().Add(QStringLiteral("TEXTO%1").arg(c), ftString, 30);
  for (int c = 0; c < 2; ++c) rs.FieldDefs().Add(QStringLiteral("VALOR%1").arg(c), ftFloat);
  rs.FieldDefs().Add(QStringLiteral("DATA"), ftDate);
  rs.CreateDataSet();
  rs.DisableControls();
  for (int r = 0; r < kLinhas; ++r) {
    rs.Append();
    for (int c = 0; c < 3; ++c) rs.Fields()[c].SetAsInteger(r * (c + 1));
    // The longest text, "Cliente 100002 São Paulo" from row 99999 and c = 3, has 24 characters and
    // fits the declared 30.
    for (int c = 0; c < 4; ++c) rs.Fields()[3 + c].SetAsString(QStringLiteral("Cliente %1 São Paulo").arg(r + c));
    for (int c = 0; c < 2; ++c) rs.Fields()[7 + c].SetAsFloat(r / 7.0 + c);
    // The dates repeat every 3000 rows: row 2999 gets 19/03/2029 and row 3000 is back at
    // 01/01/2021.
    rs.Fields()[9].SetAsDate(QDate(2021, 1, 1).addDays(r % 3000));
    rs.Post();
  }
  rs.EnableControls();
  return rs;
}

// The first kLinhasPDF rows of the same data.
TNelClientDataSet& DadosPDF() {
  static TNelClientDataSet rs;
  if (rs.Active()) return rs;
  TNelRecordSet& todos = Dados();
  for (int c = 0; c < todos.FieldCount(); ++c) {
    // The field layout is cloned from the large set, so column positions are the same in both;
    // only text fields carry a size, the others pass 0.
    const TNelField& f = todos.Fields()[c];
    rs.FieldDefs().Add(f.FieldName(), f.DataType(), f.DataType() == ftString ? 30 : 0);
  }
  rs.CreateDataSet();
  rs.DisableControls();
  for (int r = 0; r < kLinhasPDF; ++r) {
    rs.Append();
    for (int c = 0; c < todos.FieldCount(); ++c) rs.Fields()[c].SetAsVariant(todos.Valor(r, c));
    rs.Post();
  }
  rs.EnableControls();
  return rs;
}

// Created on first use and kept until the program exits, when QTemporaryDir removes the folder
// with the files in it. Both sides of a pair write here, so they share one file system.
QTemporaryDir& Pasta() {
  static QTemporaryDir pasta;
  return pasta;
}

void BM_ExportaTXT(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QString arquivo = Pasta().filePath(QStringLiteral("exportado.txt"));
  for (auto _ : estado) GravaArquivo(arquivo, [&](QIODevice& saida) { EscreveTXT(rs, saida); });
}
// Fixed iteration counts make each repetition exactly three whole exports, instead of letting the
// library choose a number from the speed.
BENCHMARK(BM_ExportaTXT)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_EscritaSimples(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QByteArray arquivo = Pasta().filePath(QStringLiteral("simples.txt")).toLocal8Bit();
  for (auto _ : estado) {
    // Binary mode keeps the "\r\n" added by hand from being translated on platforms that convert
    // line ends.
    std::FILE* f = std::fopen(arquivo.constData(), "wb");
    QString linha;
    // The semicolon follows every caption, the last one too, so the line ends in ";\r\n"; the data
    // rows are built the same way.
    for (int c = 0; c < rs.FieldCount(); ++c) linha += rs.Fields()[c].DisplayLabel() + QLatin1Char(';');
    QByteArray bytes = ParaAnsi(linha) + "\r\n";
    std::fwrite(bytes.constData(), 1, bytes.size(), f);
    for (int r = 0; r < kLinhas; ++r) {
      linha.clear();
      for (int c = 0; c < rs.FieldCount(); ++c) linha += rs.TextoExibicao(r, c) + QLatin1Char(';');
      bytes = ParaAnsi(linha) + "\r\n";
      std::fwrite(bytes.constData(), 1, bytes.size(), f);
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_EscritaSimples)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void BM_ExportaXLSX(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QString arquivo = Pasta().filePath(QStringLiteral("exportado.xlsx"));
  const QList<TNelColunaExp> colunas = ColunasDosCampos(rs);
  for (auto _ : estado) EscreveXLSX(rs, colunas, arquivo, QStringLiteral("exportado.xlsx"));
}
BENCHMARK(BM_ExportaXLSX)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same cells: captions, then numbers, texts with the text format, date cells.
void BM_XlsxSimples(benchmark::State& estado) {
  TNelRecordSet& rs = Dados();
  const QByteArray arquivo = QFile::encodeName(Pasta().filePath(QStringLiteral("simples.xlsx")));
  const QByteArray temporaria = QFile::encodeName(Pasta().path());
  for (auto _ : estado) {
    lxw_workbook_options opcoes{};
    // In this mode libxlsxwriter keeps only the current row in memory and flushes it to a
    // temporary file when a later row starts. Cells must therefore be written row by row from the
    // top; a cell for an earlier row would be dropped.
    opcoes.constant_memory = LXW_TRUE;
    // The option takes a non-const char pointer, hence the cast. The byte array behind it is
    // declared outside the loop and outlives each workbook.
    opcoes.tmpdir = const_cast<char*>(temporaria.constData());
    lxw_workbook* livro = workbook_new_opt(arquivo.constData(), &opcoes);
    lxw_worksheet* folha = workbook_add_worksheet(livro, "simples.xlsx");
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* texto = workbook_add_format(livro);
    format_set_num_format(texto, "@");
    for (int c = 0; c < rs.FieldCount(); ++c)
      worksheet_write_string(folha, 0, c, rs.Fields()[c].DisplayLabel().toUtf8().constData(), nullptr);
    // Sheet row 0 holds the captions, so record r lands on sheet row r + 1.
    for (int r = 0; r < kLinhas; ++r) {
      for (int c = 0; c < 3; ++c) worksheet_write_number(folha, r + 1, c, rs.Valor(r, c).toDouble(), nullptr);
      for (int c = 3; c < 7; ++c)
        worksheet_write_string(folha, r + 1, c, rs.Valor(r, c).toString().toUtf8().constData(), texto);
      for (int c = 7; c < 9; ++c) worksheet_write_number(folha, r + 1, c, rs.Valor(r, c).toDouble(), nullptr);
      const QDate d = rs.Valor(r, 9).toDate();
      lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
      worksheet_write_datetime(folha, r + 1, 9, &dt, data);
    }
    // Closing packs the sheet into the xlsx file and frees the workbook with its sheet and
    // formats. It belongs in the timed part, and the next iteration has to create all handles
    // again.
    workbook_close(livro);
  }
}
BENCHMARK(BM_XlsxSimples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Describes the report once for both PDF benchmarks, so they share titles, widths and footer. The
// widths are matched to the fields by position: ten entries for ten fields, and a new field needs
// its own entry or the index runs past the array.
TNelRelatorioPDF Relatorio() {
  TNelRelatorioPDF r;
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setPointSize(8);
  r.Fonte = fonte;
  r.Titulo = QStringLiteral("Pedidos");
  r.Rodape = QStringLiteral("Zandor Distribuidora - (11) 5555-0100");
  const TNelRecordSet& rs = DadosPDF();
  const int larguras[] = {50, 50, 50, 120, 120, 120, 120, 60, 60, 60};
  for (int c = 0; c < rs.FieldCount(); ++c)
    r.Colunas.append({rs.Fields()[c].FieldName(), rs.Fields()[c].FieldName(), larguras[c]});
  return r;
}

void BM_ExportaPDF(benchmark::State& estado) {
  TNelRecordSet& rs = DadosPDF();
  const TNelRelatorioPDF relatorio = Relatorio();
  const QString arquivo = Pasta().filePath(QStringLiteral("exportado.pdf"));
  for (auto _ : estado) EscrevePDF(rs, relatorio, arquivo);
}
BENCHMARK(BM_ExportaPDF)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same texts at the same places, page after page, header texts included.
void BM_PintaSimples(benchmark::State& estado) {
  TNelRecordSet& rs = DadosPDF();
  const TNelRelatorioPDF r = Relatorio();
  const QString arquivo = Pasta().filePath(QStringLiteral("simples.pdf"));
  for (auto _ : estado) {
    QPdfWriter pdf(arquivo);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The page setup comes before the painter, which starts the first page with it. Being declared
    // after the writer, the painter is also destroyed first, which ends the document while the
    // writer still exists, inside the timed iteration.
    QPainter p(&pdf);
    QFont fonte = r.Fonte;
    fonte.setPointSize(7);
    p.setFont(fonte);
    // drawText with a point places the baseline, so the ascent is added to each y and the other
    // numbers can be read as the top of the text.
    const int F = 8, H = pdf.height(), subida = p.fontMetrics().ascent();
    auto cabecalho = [&] {
      p.drawText(QPoint(300, 43 + subida), r.Titulo);
      int x = 25;
      for (const TNelColunaPDF& c : r.Colunas) {
        p.drawText(QPoint(x, 75 + subida), c.Titulo);
        x += c.Largura + 2;
      }
      p.drawLine(25, H - F - 26, pdf.width() - 25, H - F - 26);
      p.drawText(QPoint(500, H - F - 25 + subida), r.Rodape);
    };
    cabecalho();
    int y = F + 78;
    for (int l = 0, n = rs.RecordCount(); l < n; ++l) {
      int x = 25;
      for (int c = 0; c < rs.FieldCount(); ++c) {
        p.drawText(QPoint(x, y + subida), rs.TextoExibicao(l, c));
        x += r.Colunas[c].Largura + 2;
      }
      // Rows are 11 pixels apart, starting at 86. A4 at 96 dpi is about 1123 pixels high, so the
      // limit below is about 1075 and is reached after 90 rows, when y is 86 + 990 = 1076. The
      // 10000 rows then take 112 pages, the last with 10 rows.
      y += F + 3;
      // The second condition avoids a trailing page with only a header when the last row happens
      // to fill its page.
      if (y >= H - 2 * F - 32 && l + 1 < n) {
        pdf.newPage();
        cabecalho();
        y = F + 78;
      }
    }
  }
}
BENCHMARK(BM_PintaSimples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Prints one verdict and returns it for the exit status. The bound is inclusive and tested on the
// unrounded ratio: 1.504 against 1.5 prints as 1.50x and still says FALHA. A zero base gives
// infinity or NaN, and neither passes.
bool Razao(const char* texto, double produto, double base, double limite) {
  const double razao = produto / base;
  std::printf("%s: %.2fx (limite %.1fx) %s\n", texto, razao, limite, razao <= limite ? "OK" : "FALHA");
  return razao <= limite;
}
}  // namespace

int main(int argc, char** argv) {
  // The PDF draws text: the GUI application object, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application object has to exist before any font or painter is used, and it stays alive
  // through all the benchmarks.
  TComNumerosC<QGuiApplication> app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRelatorBench relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  std::printf("\n");
  bool ok = true;
  // A command-line filter can leave out either half of a pair; the count test then skips the ratio
  // without failing the run, and keeps operator[] from inserting a zero time. The &= does not
  // short-circuit, so later pairs are still printed after a failure.
  if (relator.Cpu.count("BM_ExportaTXT") && relator.Cpu.count("BM_EscritaSimples"))
    ok &= Razao("exportação de texto 100k x 10 / escrita simples dos mesmos bytes", relator.Cpu["BM_ExportaTXT"],
                relator.Cpu["BM_EscritaSimples"], 1.5);
  if (relator.Cpu.count("BM_ExportaXLSX") && relator.Cpu.count("BM_XlsxSimples"))
    ok &= Razao("planilha 100k x 10 / laço simples da libxlsxwriter com as mesmas células",
                relator.Cpu["BM_ExportaXLSX"], relator.Cpu["BM_XlsxSimples"], 1.3);
  if (relator.Cpu.count("BM_ExportaPDF") && relator.Cpu.count("BM_PintaSimples"))
    ok &= Razao("PDF de 10k linhas / laço simples do QPainter com os mesmos textos", relator.Cpu["BM_ExportaPDF"],
                relator.Cpu["BM_PintaSimples"], 2.0);
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
