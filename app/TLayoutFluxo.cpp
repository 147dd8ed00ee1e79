/*
 * Lays items out in rows that wrap at the available width. Distribui holds the row algorithm for
 * both uses: heightForWidth measures with it and setGeometry places with it, so the height asked
 * for matches the rows drawn. The layout owns the items in FItens until takeAt hands one over to
 * its caller.
 */
#include "TLayoutFluxo.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

TLayoutFluxo::TLayoutFluxo(QWidget* pai) : QLayout(pai) {}

// The loop ends when takeAt finds the list empty and returns null.
TLayoutFluxo::~TLayoutFluxo() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TLayoutFluxo::addItem(QLayoutItem* item) { FItens.append(item); }

int TLayoutFluxo::count() const { return int(FItens.size()); }

// An index out of range yields null, which Qt relies on when it walks a layout's items.
QLayoutItem* TLayoutFluxo::itemAt(int indice) const { return FItens.value(indice); }

QLayoutItem* TLayoutFluxo::takeAt(int indice) {
  if (indice < 0 || indice >= FItens.size()) return nullptr;
  return FItens.takeAt(indice);
}

Qt::Orientations TLayoutFluxo::expandingDirections() const { return {}; }

bool TLayoutFluxo::hasHeightForWidth() const { return true; }

// The rectangle's height plays no part in the wrapping, so zero will do.
int TLayoutFluxo::heightForWidth(int largura) const { return Distribui(QRect(0, 0, largura, 0), false); }

// As narrow as the widest item: every item still gets a row of its own.
QSize TLayoutFluxo::minimumSize() const {
  QSize tamanho;
  for (const QLayoutItem* item : FItens)
    if (!item->isEmpty()) tamanho = tamanho.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return tamanho + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Preferred: everything in one row.
QSize TLayoutFluxo::sizeHint() const {
  int largura = 0;
  int altura = 0;
  int itens = 0;
  for (const QLayoutItem* item : FItens) {
    if (item->isEmpty()) continue;
    const QSize dica = item->sizeHint();
    largura += dica.width();
    altura = std::max(altura, dica.height());
    ++itens;
  }
  // Gaps lie between items: three items with a spacing of 6 add 12.
  if (itens > 1) largura += (itens - 1) * Espaco(QStyle::PM_LayoutHorizontalSpacing);
  const QMargins m = contentsMargins();
  return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

void TLayoutFluxo::setGeometry(const QRect& area) {
  QLayout::setGeometry(area);
  Distribui(area, true);
}

// A spacing() of zero or more wins, then the parent's style metric, and 6 when there is no parent
// or the style answers with a negative value.
int TLayoutFluxo::Espaco(QStyle::PixelMetric metrica) const {
  if (spacing() >= 0) return spacing();
  const QWidget* pai = parentWidget();
  const QStyle* estilo = pai ? pai->style() : nullptr;
  const int espaco = estilo ? estilo->pixelMetric(metrica, nullptr, pai) : -1;
  return espaco >= 0 ? espaco : 6;
}

int TLayoutFluxo::Distribui(const QRect& area, bool aplica) const {
  const QRect util = area.marginsRemoved(contentsMargins());
  const int entreItens = Espaco(QStyle::PM_LayoutHorizontalSpacing);
  const int entreLinhas = Espaco(QStyle::PM_LayoutVerticalSpacing);
  int x = util.x();
  int y = util.y();
  int alturaLinha = 0;
  for (QLayoutItem* item : FItens) {
    if (item->isEmpty()) continue;
    QSize tamanho = item->sizeHint();
    // An item wider than the whole row shrinks towards its minimum.
    tamanho.setWidth(std::max(item->minimumSize().width(), std::min(tamanho.width(), util.width())));
    // In a row 200 wide with gaps of 6, items 90 wide start at 0 and 96; the third would run from
    // 192 to 282 and wraps. QRect::right() is one less than the true edge, hence the + 1. The
    // first test keeps an item that starts a row from wrapping, which would leave an empty row
    // above it.
    if (x > util.x() && x + tamanho.width() > util.right() + 1) {
      x = util.x();
      y += alturaLinha + entreLinhas;
      alturaLinha = 0;
    }
    if (aplica) item->setGeometry(QRect(QPoint(x, y), tamanho));
    x += tamanho.width() + entreItens;
    alturaLinha = std::max(alturaLinha, tamanho.height());
  }
  // y already contains the top margin, so just the bottom one is added. With an area at y 10,
  // margins of 9 and one row of 22, this gives 19 + 22 - 10 + 9 = 40.
  return y + alturaLinha - area.y() + contentsMargins().bottom();
}
