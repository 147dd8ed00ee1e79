#include "NelExportaPDF.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelFormato.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"

namespace {
constexpr int kMargem = 25;
constexpr int kResolucao = 96;

// The text as the report prints it: display format for numbers that have one,
// two decimals for money, the plain text otherwise.
QString TextoCelula(const TNelField& campo, const QVariant& valor) {
  if (valor.isNull()) return {};
  if (TipoNumerico(campo.DataType()) && !campo.DisplayFormat().isEmpty()) return campo.DisplayTextDe(valor);
  if (campo.DataType() == ftCurrency) return FormataReal(valor.toDouble(), QStringLiteral("0.00"));
  return campo.TextoDe(valor).trimmed();
}

class TPaginas {
 public:
  TPaginas(QPdfWriter& pdf, const TNelRelatorioPDF& r) : FR(r), FPdf(pdf), FMedida(r.Fonte, &pdf), p(&pdf) {
    F = r.Fonte.pointSize();
    W = pdf.width();
    H = pdf.height();
  }

  // Starts a page (the first needs no new one) and draws its header and footer.
  void Cabecalho() {
    if (FPagina++ > 0) FPdf.newPage();
    QFont fonte = FR.Fonte;
    p.setFont(fonte);
    if (!FR.Empresa.isEmpty()) {
      QImage logo;
      if (logo.loadFromData(FR.Logo)) p.drawImage(QRect(25, 25, 90, 50), logo);
      fonte.setPointSize(F + 4);
      fonte.setBold(true);
      p.setFont(fonte);
      Escreve((W - 50) / 2 - FMedida.horizontalAdvance(FR.Empresa) / 2, 25, FR.Empresa);
    }
    Escreve((W - 50) / 2 - FMedida.horizontalAdvance(FR.Titulo) / 2, p.font().pointSize() + 35, FR.Titulo);
    fonte.setBold(true);
    fonte.setPointSize(F - 1);
    p.setFont(fonte);
    int x = kMargem;
    for (const TNelColunaPDF& c : FR.Colunas) {
      Escreve(x, 75, Ajusta(c.Titulo.trimmed(), c.Largura, x));
      x += c.Largura + 2;
    }
    fonte.setBold(false);  // the footer, date and page number are italic only
    fonte.setItalic(true);
    p.setFont(fonte);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.drawLine(kMargem, H - F - 26, W - kMargem, H - F - 26);
    EscreveDireita(H - F - 25, FR.Rodape);
    EscreveDireita(25, DataParaTexto(FR.Hoje));
    EscreveDireita(F + 30, QStringLiteral("Pág.: %1").arg(FPagina));
    fonte = FR.Fonte;
    fonte.setPointSize(F - 1);
    p.setFont(fonte);
  }

  void Linha(TNelRecordSet& dados, const std::vector<const TNelField*>& campos, int linha, int y) {
    int x = kMargem;
    for (size_t c = 0; c < campos.size(); ++c) {
      const int largura = FR.Colunas[c].Largura;
      if (campos[c]) Escreve(x, y, Ajusta(TextoCelula(*campos[c], dados.Valor(linha, campos[c]->Index())), largura, x));
      x += largura + 2;
    }
  }

  int F = 0, W = 0, H = 0;

 private:
  void Escreve(int x, int y, const QString& texto) {
    if (!texto.isEmpty()) p.drawText(QPoint(x, y + p.fontMetrics().ascent()), texto);
  }
  void EscreveDireita(int y, const QString& texto) {
    Escreve(W - p.fontMetrics().horizontalAdvance(texto) - kMargem, y, texto);
  }
  // Cut from the end until the text fits its column and the page (measured with the grid's font).
  QString Ajusta(QString texto, int largura, int x) const {
    int medida = FMedida.horizontalAdvance(texto);
    if (medida > largura && !texto.isEmpty()) {
      const int primeiro = FMedida.horizontalAdvance(texto.front());
      if (primeiro > 0 && largura / primeiro > 0) {
        texto.truncate(largura / primeiro + 5);
        medida = FMedida.horizontalAdvance(texto);
      }
    }
    // Wider than its column or running past the page's right margin.
    const int cabe = std::min(largura, W - kMargem - x);
    while (!texto.isEmpty() && medida > cabe) {
      texto.chop(1);
      medida = FMedida.horizontalAdvance(texto);
    }
    return texto;
  }

  const TNelRelatorioPDF& FR;
  QPdfWriter& FPdf;
  QFontMetrics FMedida;
  QPainter p;
  int FPagina = 0;
};
}  // namespace

void EscrevePDF(TNelRecordSet& dados, const TNelRelatorioPDF& relatorio, const QString& caminho,
                const TNelProgresso& progresso) {
  std::vector<const TNelField*> campos;
  for (const TNelColunaPDF& c : relatorio.Colunas) campos.push_back(dados.FindField(c.Campo));
  GravaArquivo(caminho, [&](QIODevice& saida) {
    QPdfWriter pdf(&saida);
    pdf.setResolution(kResolucao);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageOrientation(relatorio.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    TPaginas paginas(pdf, relatorio);
    paginas.Cabecalho();
    const int inicio = paginas.F + 78, passo = paginas.F + 3;
    int y = inicio;
    for (int r = 0, n = dados.RecordCount(); r < n; ++r) {
      paginas.Linha(dados, campos, r, y);
      y += passo;
      AvancaProgresso(progresso, r + 1, n);
      if (y >= paginas.H - 2 * paginas.F - 32 && r + 1 < n) {
        paginas.Cabecalho();
        y = inicio;
      }
    }
  });
}
