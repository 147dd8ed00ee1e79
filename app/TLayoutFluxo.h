#pragma once
// A layout that sets its items side by side, each at its preferred size, and
// carries on in a new row when the next one no longer fits the width: a
// filter panel laid out for a wide screen stays whole on a narrow one.
#include <QLayout>
#include <QList>
#include <QStyle>

class TLayoutFluxo : public QLayout {
 public:
  explicit TLayoutFluxo(QWidget* pai = nullptr);
  ~TLayoutFluxo() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int indice) const override;
  QLayoutItem* takeAt(int indice) override;

  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int largura) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& area) override;

 private:
  // Places the items in the area (or only measures, without aplica) and
  // answers the height they take, margins included.
  int Distribui(const QRect& area, bool aplica) const;
  int Espaco(QStyle::PixelMetric metrica) const;

  QList<QLayoutItem*> FItens;
};
