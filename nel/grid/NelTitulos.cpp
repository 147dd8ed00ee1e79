/*
 * Draws the grid's title row and its narrow row indicator, letting QHeaderView do its part first
 * and then adding the grid's own drawing or mouse handling. A title click reaches the grid in two
 * steps: the release stores the key state, then Qt's handling emits sectionClicked, whose handler
 * passes both to TitleClick.
 */
#include "NelTitulos.h"

#include <QMouseEvent>
#include <QPainter>

#include "NelDBGrid.h"

TNelTitulos::TNelTitulos(TNelDBGrid* grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {
  setSectionsClickable(true);
  setSectionsMovable(true);
  setHighlightSections(false);
  setSortIndicatorShown(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The signal carries no key state, so it is taken from the last release.
  connect(this, &QHeaderView::sectionClicked, this, [this](int coluna) { FGrid->TitleClick(coluna, FModificadores); });
  connect(this, &QHeaderView::sectionMoved, this, [this](int, int, int) { FGrid->ColumnMoved(); });
}

void TNelTitulos::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  QHeaderView::paintSection(painter, rect, logicalIndex);
  // DesenhaTitulo paints over the finished section with the painter as it was received.
  painter->restore();
  FGrid->DesenhaTitulo(*painter, logicalIndex, rect);
}

void TNelTitulos::mousePressEvent(QMouseEvent* evento) {
  QHeaderView::mousePressEvent(evento);
  FGrid->GradeMouseDown(evento, this);
}

void TNelTitulos::mouseReleaseEvent(QMouseEvent* evento) {
  // The key state of the click decides between a plain and a multi-column sort.
  FModificadores = evento->modifiers();
  // Qt's handling is handed over as a callable, so GradeMouseUp has control around it.
  // FModificadores must be set by then.
  FGrid->GradeMouseUp([&] { QHeaderView::mouseReleaseEvent(evento); });
}

TNelIndicador::TNelIndicador(TNelDBGrid* grid) : QHeaderView(Qt::Vertical, grid), FGrid(grid) {
  setSectionResizeMode(QHeaderView::Fixed);
  setSectionsClickable(false);
  setHighlightSections(false);
  // Allows rows lower than the style's usual minimum.
  setMinimumSectionSize(1);
  setFixedWidth(12);
}

void TNelIndicador::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  QHeaderView::paintSection(painter, rect, logicalIndex);
  painter->restore();
  // Without a current cell the row is -1 and no section gets the mark.
  if (FGrid->currentIndex().row() != logicalIndex) return;
  // A small solid triangle pointing at the current record.
  const QPoint c = rect.center();
  // Around a centre of (6, 10) the corners are (4, 6), (8, 10) and (4, 14), so the tip points
  // right, towards the cells.
  const QPoint pontos[3] = {{c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(palette().color(QPalette::WindowText));
  painter->drawPolygon(pontos, 3);
  painter->restore();
}

void TNelIndicador::mousePressEvent(QMouseEvent* evento) {
  QHeaderView::mousePressEvent(evento);
  FGrid->GradeMouseDown(evento, this);
}
