// How the grid paints its cells and its titles.
#include <QHeaderView>
#include <QPainter>
#include <QTimer>

#include "NelDBGrid.h"
#include "NelDesenho.h"
#include "NelGridModel.h"
#include "NelRecordSet.h"

namespace {
constexpr int kMargemTexto = 4;
// Room a title marker needs right of the caption (Qt's header margins included).
constexpr int kEspacoMarcador = 30;
constexpr int kEspacoDoisMarcadores = 44;
}  // namespace

QString TNelDBGrid::TextoCelula(int linha, TNelColumn* coluna) const {
  return FModelo->data(FModelo->index(linha, FColunas.indexOf(coluna)), Qt::DisplayRole).toString();
}

// keyPressEvent relies on this to swallow printable characters other than digits on such a cell.
bool TNelDBGrid::ColunaData(const TNelColumn* coluna) const {
  if (!coluna) return false;
  const TNelFieldType tipo = FModelo->TipoCampo(coluna->FieldName());
  return tipo == ftDate || tipo == ftDateTime || tipo == ftTimeStamp;
}

bool TNelDBGrid::ColunaBlob(const TNelColumn* coluna) const {
  return coluna && TipoBlob(FModelo->TipoCampo(coluna->FieldName()));
}

// The background is settled in layers, each overriding the one before: column colour, screen
// handler, focus, zebra, mouse-over row, colour scale. Reordering these steps changes which one
// the operator sees.
void TNelDBGrid::DesenhaCelula(QPainter& p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
  TNelColumn* coluna = Column(indice.column());
  if (!coluna) return;
  const int linha = indice.row();
  const QRect r = opcao.rect;
  TNelCelula cel;
  cel.Fundo = coluna->Color().value_or(palette().color(QPalette::Base));
  cel.Texto = palette().color(QPalette::Text);
  cel.Fonte = coluna->Font().value_or(font());
  // With row selection all cells of the selected row count as selected; otherwise only the current
  // cell does.
  cel.Selecionada =
      FOpcoes.testFlag(dgRowSelect) ? selectionModel()->isRowSelected(linha, QModelIndex()) : indice == currentIndex();
  cel.Focada = cel.Selecionada && hasFocus();
  cel.Linha = linha;

  // The screen's own handler first, so that it can colour rows.
  if (OnDrawColumnCell) OnDrawColumnCell(this, r, indice.column(), coluna, cel);
  if (cel.Focada) cel.Fundo = kAzulCeu;
  if (FZebrado && FDataSet && FDataSet->Tipo() != TNelTipoRecordSet::Table) {
    // Row 0 gives (0 + 1) % 2 = 1 and takes FZeb_Cor1, row 1 takes FZeb_Cor2. This also replaces a
    // background set by the screen's handler, so the focus colour has to be applied again.
    cel.Fundo = ((linha + 1) % 2 == 1) ? FZeb_Cor1 : FZeb_Cor2;
    if (cel.Focada) cel.Fundo = kAzulCeu;
  }
  // fMouseOverRow counts from 1 and linha from 0, hence the + 1.
  if (FDestacarLinha && !cel.Selecionada && linha + 1 == fMouseOverRow) cel.Fundo = FDestL_Cor;
  if (coluna->FEscalaCor) {
    if (auto cor = CorEscalaCelula(coluna, linha)) {
      cel.Fundo = cor->Fundo;
      if (cor->FonteClara) cel.Texto = palette().color(QPalette::Window);
    }
  }

  p.save();
  p.fillRect(r, cel.Fundo);
  p.setFont(cel.Fonte);
  p.setPen(cel.Texto);
  const QString texto = opcao.text;
  if (coluna->CheckBox()) {
    // Compares the stored text exactly, case included; whatever differs from ValueChecked shows an
    // unmarked box.
    const bool marcada = FModelo->Texto(linha, coluna->FieldName()) == coluna->ValueChecked();
    DesenhaCaixaMarcar(p, r.adjusted(2, 2, -2, -2), marcada, this, isEnabled());
  } else if (ColunaBlob(coluna)) {
    const QString bruto = FModelo->Texto(linha, coluna->FieldName());
    // A blob holding an image gets only its background here, since its raw bytes would draw as
    // garbage.
    if (!EhImagem(bruto)) {
      const QRect rt = r.adjusted(2 + kMargemTexto - 2, 2, -2, -2);
      p.setClipRect(rt);
      p.drawText(rt, Qt::AlignLeft | Qt::AlignVCenter, EncurtaTexto(bruto, rt.width(), QFontMetrics(cel.Fonte)));
    }
  } else {
    const QRect rt = r.adjusted(kMargemTexto, 0, -kMargemTexto, 0);
    const QString visivel = QFontMetrics(cel.Fonte).elidedText(texto, Qt::ElideRight, rt.width());
    p.drawText(rt, static_cast<int>(opcao.displayAlignment), visivel);
  }
  p.restore();
}

// Gives the right edge for a title marker and, if the caption leaves no room, widens the column in
// steps of 20. A caption of 80 in a column of 100 fails 80 < 100 - 30, so the column goes to 120,
// where 80 < 90 holds.
int TNelDBGrid::PosicaoMarcador(TNelColumn* coluna, const QRect& rect, bool ambos) const {
  const QString titulo = coluna->TitleCaption();
  const int largura = horizontalHeader()->fontMetrics().horizontalAdvance(titulo);
  const int minimo = largura + (ambos ? kEspacoDoisMarcadores : kEspacoMarcador);
  const int atual = rect.width();
  int nova = atual;
  // A caption of a single space opts out of the widening.
  if (titulo != QStringLiteral(" ")) {
    while (largura >= nova - (ambos ? kEspacoDoisMarcadores : kEspacoMarcador) && nova < minimo + 20) nova += 20;
  }
  if (nova != atual) {
    // The column grows so the caption and its markers both show; not while painting.
    const int indice = FColunas.indexOf(coluna);
    // Resizing waits for the event loop because this runs inside a paint. The width is tested
    // again then, as several paints may have queued the same request or the column may have grown
    // meanwhile.
    QTimer::singleShot(0, const_cast<TNelDBGrid*>(this), [this, indice, nova] {
      if (columnWidth(indice) < nova) const_cast<TNelDBGrid*>(this)->setColumnWidth(indice, nova);
    });
  }
  // Uses the present width, not the new one; the repaint after the resize moves the marker.
  return rect.left() + atual - 2;
}

void TNelDBGrid::DesenhaTitulo(QPainter& p, int indiceColuna, const QRect& rect) {
  TNelColumn* coluna = Column(indiceColuna);
  if (!coluna) return;
  p.save();
  p.setClipRect(rect);
  // The sortable sign normally sits in the corner; without row headers there is no corner, so the
  // leftmost title by visual position carries it.
  if (!verticalHeader()->isVisible() && horizontalHeader()->visualIndex(indiceColuna) == 0 && FOrdenacao &&
      OrdenavelPorTipo()) {
    p.translate(rect.topLeft());
    DesenhaSinalOrdenavel(p, rect.height(), palette());
    p.translate(-rect.topLeft());
  }
  bool ordem = false;
  // A check-all column shows its box in place of the sort marker, so ordem stays false for it.
  if (coluna->CheckAll() && coluna->CheckBox()) {
    if (FOpcoes.testFlag(dgTitles)) {
      const int direita = PosicaoMarcador(coluna, rect, false);
      // For a title starting at x 100 and 120 wide, direita is 218 and the box spans 200 to 217.
      DesenhaCaixaMarcar(p, QRect(QPoint(direita - 18, rect.top() + 1), QPoint(direita - 1, rect.bottom() - 1)),
                         coluna->FCheckTodos, horizontalHeader());
    }
  } else {
    bool descendente = false;
    const int posicao = PosicaoNaOrdem(coluna, &descendente);
    if (posicao >= 0) {
      const int direita = PosicaoMarcador(coluna, rect, false);
      const int x0 = direita - 20;
      const int y0 = rect.top() + (rect.height() - 9) / 2;
      p.setFont(coluna->TitleFont());
      DesenhaMarcadorOrdem(p, x0, y0, descendente, posicao, palette());
      ordem = true;
    }
  }
  // ordem tells the funnel whether a sort marker already occupies the title.
  DesenhaMarcadorFiltro(p, coluna, rect, ordem);
  p.restore();
}

void TNelDBGrid::DesenhaCanto(QWidget* canto) {
  if (!FOrdenacao || !OrdenavelPorTipo()) return;
  QPainter p(canto);
  // Centres a sign 12 wide: a corner of 30 starts it at x 9.
  p.translate((canto->width() - 12) / 2, 0);
  DesenhaSinalOrdenavel(p, canto->height(), palette());
}

// Colours by rank, not by size: among 10, 20 and 1000 the last is just one place after 20. The
// search moves the clone, so the record set's own cursor stays put; no result leaves the cell's
// colour as it was.
std::optional<TCorEscala> TNelDBGrid::CorEscalaCelula(TNelColumn* coluna, int linha) {
  auto it = FClonesEscala.find(coluna->FieldName().toUpper());
  if (it == FClonesEscala.end() || !FDataSet) return std::nullopt;
  TNelRecordSet& clone = *it->second;
  if (!clone.Active() || clone.IsEmpty()) return std::nullopt;
  const QVariant valor = FModelo->Valor(linha, coluna->FieldName());
  if (!valor.isValid() || valor.isNull()) return std::nullopt;
  // Runs for each painted cell, so the sort is set only when it differs.
  if (clone.IndexFieldNames() != coluna->FieldName()) clone.SetIndexFieldNames(coluna->FieldName());
  if (!clone.Locate(coluna->FieldName(), valor)) return std::nullopt;
  return CorEscala(clone.RecNo(), clone.RecordCount());
}

void TNelDBGrid::EscalaCor(QObject*) {
  TNelColumn* coluna = Column(iColumnIndex);
  if (!FDataSet || !FDataSet->Active() || !coluna || coluna->CheckBox() || ColunaBlob(coluna) ||
      !FModelo->CampoExiste(coluna->FieldName()))
    return;
  // The key must be upper-cased as in CorEscalaCelula, or the lookup there would miss the clone.
  const QString chave = coluna->FieldName().toUpper();
  coluna->FEscalaCor = !coluna->FEscalaCor;
  if (!coluna->FEscalaCor) {
    FClonesEscala.erase(chave);
  } else {
    // The client kind scales over all its rows; the memory table over the rows its filter lets through.
    auto clone = std::make_unique<TNelRecordSet>(FDataSet->EhClientDataSet() ? TNelTipoRecordSet::ClientDataSet
                                                                             : TNelTipoRecordSet::MemTable);
    clone->CloneCursor(*FDataSet, FDataSet->EhClientDataSet());
    FClonesEscala[chave] = std::move(clone);
  }
  LayoutChanged();
}
