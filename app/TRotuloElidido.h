#pragma once
// A one-line label that never widens its window: a text longer than the
// room it is given is shown cut with "…" (text() keeps it whole; whoever sets
// it puts the whole text in the tooltip).
#include <QLabel>

class TRotuloElidido : public QLabel {
 public:
  explicit TRotuloElidido(QWidget* parent = nullptr) : TRotuloElidido(QString(), parent) {}
  TRotuloElidido(const QString& texto, QWidget* parent);

  QSize minimumSizeHint() const override;
  // The text as painted at the label's present width.
  QString TextoVisivel() const;

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QRect Area() const;
};

// The label's text, and the whole of it as its tooltip.
void MostraTexto(QLabel* rotulo, const QString& texto);
