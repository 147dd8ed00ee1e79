#pragma once
// The grid's title row and indicator column. The title row keeps the native
// look and adds the grid's markers (check-all box, sort arrows and places,
// filter funnel); it reports title clicks only for presses that began on it
// and not for the release that ends a column drag.
#include <QHeaderView>

class TNelDBGrid;

class TNelTitulos : public QHeaderView {
  Q_OBJECT
 public:
  explicit TNelTitulos(TNelDBGrid* grid);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  TNelDBGrid* FGrid;
  Qt::KeyboardModifiers FModificadores;
};

// The indicator column: a small arrow at the current record.
class TNelIndicador : public QHeaderView {
  Q_OBJECT
 public:
  explicit TNelIndicador(TNelDBGrid* grid);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  // A right press here is on no column (the popup menu).
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  TNelDBGrid* FGrid;
};
