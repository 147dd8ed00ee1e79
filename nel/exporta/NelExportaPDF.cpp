#include "NelExportaPDF.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <numeric>

#include "NelEstacao.h"
#include "NelExcecao.h"
#include "NelFormato.h"
#include "NelGravaArquivo.h"
#include "NelRecordSet.h"

namespace {
constexpr int kMargem = 25;
constexpr int kResolucao = 96;
constexpr int kEspaco = 2;  // between two columns
// The rows are printed one point under the report's size: 8 keeps them at 7 points.
constexpr double kMenorTamanho = 8;

// The text as the report prints it: display format for numbers that have one,
// two decimals for money, the plain text otherwise.
QString TextoCelula(const TNelField& campo, const QVariant& valor) {
  if (valor.isNull()) return {};
  if (TipoNumerico(campo.DataType()) && !campo.DisplayFormat().isEmpty()) return campo.DisplayTextDe(valor);
  if (campo.DataType() == ftCurrency) return FormataReal(valor.toDouble(), QStringLiteral("0.00"));
  return campo.TextoDe(valor).trimmed();
}

int LarguraTotal(const QList<int>& larguras, const QList<int>& colunas) {
  int total = -kEspaco;
  for (int c : colunas) total += larguras[c] + kEspaco;
  return total;
}

// "Colunas 7 a 12 de 12": the grid positions of a page's own columns; the key
// column counts for the page where it stands in the grid's order.
QString Legenda(const QList<int>& proprias, int total) {
  const auto [menor, maior] = std::minmax_element(proprias.begin(), proprias.end());
  if (*menor == *maior) return QStringLiteral("Coluna %1 de %2").arg(*menor + 1).arg(total);
  return QStringLiteral("Colunas %1 a %2 de %3").arg(*menor + 1).arg(*maior + 1).arg(total);
}
}  // namespace

TDistribuicaoPDF DistribuiColunas(const TNelRelatorioPDF& relatorio, int largura) {
  TDistribuicaoPDF d;
  const int n = int(relatorio.Colunas.size());
  QList<int> todas(n);
  std::iota(todas.begin(), todas.end(), 0);
  for (const TNelColunaPDF& c : relatorio.Colunas) d.Larguras << std::max(1, c.Largura);
  const int natural = LarguraTotal(d.Larguras, todas);
  const double tamanho = relatorio.Fonte.pointSizeF();
  if (natural > largura && tamanho > kMenorTamanho)
    d.Escala = std::max(double(largura) / natural, kMenorTamanho / tamanho);
  for (int& l : d.Larguras) l = std::max(1, int(l * d.Escala));
  if (n == 0 || LarguraTotal(d.Larguras, todas) <= largura) {
    d.Faixas.append({todas, {}});
    return d;
  }
  // Too wide even scaled down: every page opens with the key column.
  const int chave = std::clamp(relatorio.Chave, 0, n - 1);
  d.Larguras[chave] = std::min(d.Larguras[chave], largura / 2);
  const int resto = largura - d.Larguras[chave] - kEspaco;
  QList<QList<int>> proprias;
  int usada = largura;
  for (int c = 0; c < n; ++c) {
    if (c == chave) continue;
    d.Larguras[c] = std::min(d.Larguras[c], resto);
    if (usada + kEspaco + d.Larguras[c] > resto) {
      proprias.append(QList<int>());
      usada = -kEspaco;
    }
    proprias.last() << c;
    usada += d.Larguras[c] + kEspaco;
  }
  if (proprias.isEmpty()) proprias.append(QList<int>());
  // The key belongs, for the legend, to the page of the column after it.
  qsizetype dona = proprias.size() - 1;
  for (qsizetype f = 0; f < proprias.size(); ++f)
    if (!proprias[f].isEmpty() && proprias[f].last() > chave) {
      dona = f;
      break;
    }
  for (qsizetype f = 0; f < proprias.size(); ++f) {
    TFaixaPDF faixa;
    faixa.Colunas = QList<int>{chave} + proprias[f];
    QList<int> legenda = proprias[f];
    if (f == dona || legenda.isEmpty()) legenda << chave;
    faixa.Legenda = Legenda(legenda, n);
    d.Faixas.append(faixa);
  }
  return d;
}

namespace {
class TPaginas {
 public:
  TPaginas(QPdfWriter& pdf, const TNelRelatorioPDF& r)
      : W(pdf.width()),
        H(pdf.height()),
        FR(r),
        FPdf(pdf),
        FDist(DistribuiColunas(r, W - 2 * kMargem)),
        FFonte(Escalada(r.Fonte, FDist.Escala)),
        FMedida(FFonte, &pdf),
        p(&pdf) {
    F = qRound(FFonte.pointSizeF());
  }

  const QList<TFaixaPDF>& Faixas() const { return FDist.Faixas; }

  // Starts a page (the first needs no new one) and draws its header and footer.
  void Cabecalho(const TFaixaPDF& faixa) {
    if (FPagina++ > 0) FPdf.newPage();
    QFont fonte = FFonte;
    p.setFont(fonte);
    if (!FR.Empresa.isEmpty()) {
      QImage logo;
      if (logo.loadFromData(FR.Logo)) p.drawImage(QRect(25, 25, 90, 50), logo);
      fonte.setPointSizeF(FFonte.pointSizeF() + 4);
      fonte.setBold(true);
      p.setFont(fonte);
      Escreve((W - 50) / 2 - FMedida.horizontalAdvance(FR.Empresa) / 2, 25, FR.Empresa);
    }
    Escreve((W - 50) / 2 - FMedida.horizontalAdvance(FR.Titulo) / 2, p.font().pointSize() + 35, FR.Titulo);
    fonte.setBold(true);
    fonte.setPointSizeF(FFonte.pointSizeF() - 1);
    p.setFont(fonte);
    int x = kMargem;
    for (int c : faixa.Colunas) {
      Escreve(x, 75, Ajusta(FR.Colunas[c].Titulo.trimmed(), FDist.Larguras[c], x));
      x += FDist.Larguras[c] + kEspaco;
    }
    fonte.setBold(false);  // the footer, date, page number and legend are italic only
    fonte.setItalic(true);
    p.setFont(fonte);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.drawLine(kMargem, H - F - 26, W - kMargem, H - F - 26);
    EscreveDireita(H - F - 25, FR.Rodape);
    EscreveDireita(25, DataParaTexto(FR.Hoje));
    EscreveDireita(F + 30, QStringLiteral("Pág.: %1").arg(FPagina));
    EscreveDireita(2 * F + 34, faixa.Legenda);
    fonte = FFonte;
    fonte.setPointSizeF(FFonte.pointSizeF() - 1);
    p.setFont(fonte);
  }

  void Linha(TNelRecordSet& dados, const std::vector<const TNelField*>& campos, const TFaixaPDF& faixa, int linha,
             int y) {
    int x = kMargem;
    for (int c : faixa.Colunas) {
      const int largura = FDist.Larguras[c];
      if (campos[c]) Escreve(x, y, Ajusta(TextoCelula(*campos[c], dados.Valor(linha, campos[c]->Index())), largura, x));
      x += largura + kEspaco;
    }
  }

  int F = 0;
  const int W, H;

 private:
  static QFont Escalada(QFont fonte, double escala) {
    if (escala < 1) fonte.setPointSizeF(fonte.pointSizeF() * escala);
    return fonte;
  }
  void Escreve(int x, int y, const QString& texto) {
    if (!texto.isEmpty()) p.drawText(QPoint(x, y + p.fontMetrics().ascent()), texto);
  }
  void EscreveDireita(int y, const QString& texto) {
    Escreve(W - p.fontMetrics().horizontalAdvance(texto) - kMargem, y, texto);
  }
  // Cut from the end until the text fits its column and the page (measured with the report's font).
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
  const TDistribuicaoPDF FDist;
  const QFont FFonte;
  QFontMetrics FMedida;
  QPainter p;
  int FPagina = 0;
};
}  // namespace

void EscrevePDF(TNelRecordSet& dados, const TNelRelatorioPDF& relatorio, const QString& caminho,
                INelProgresso* progresso) {
  std::vector<const TNelField*> campos;
  for (const TNelColunaPDF& c : relatorio.Colunas) campos.push_back(dados.FindField(c.Campo));
  GravaArquivo(caminho, [&](QIODevice& saida) {
    QPdfWriter pdf(&saida);
    pdf.setResolution(kResolucao);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageOrientation(relatorio.Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    TPaginas paginas(pdf, relatorio);
    const int inicio = paginas.F + 78, passo = paginas.F + 3, fim = paginas.H - 2 * paginas.F - 32;
    // The rows of one page, then the same rows again on the page of each further share of the columns.
    const int n = dados.RecordCount();
    int primeira = 0;
    do {
      int ultima = primeira;
      for (const TFaixaPDF& faixa : paginas.Faixas()) {
        const bool derradeira = &faixa == &paginas.Faixas().back();
        paginas.Cabecalho(faixa);
        ultima = primeira;
        for (int y = inicio; ultima < n && y < fim; y += passo) {
          paginas.Linha(dados, campos, faixa, ultima++, y);
          if (derradeira) AvancaProgresso(progresso, ultima, n);
        }
      }
      primeira = ultima;
    } while (primeira < n);
  });
}
