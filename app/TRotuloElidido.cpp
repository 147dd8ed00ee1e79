/*
 * Paints a label's text cut to the present width while text() stays whole. The same rectangle from
 * Area serves to measure the cut and to draw it, so the two agree whatever the margins are.
 */
#include "TRotuloElidido.h"

#include <QPainter>
#include <QStyle>

TRotuloElidido::TRotuloElidido(const QString& texto, QWidget* parent) : QLabel(texto, parent) {
  // The cut works on the raw string; with rich text it could fall inside a tag.
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

// Room for a few characters and the ellipsis; the layout gives it more when there is more.
QSize TRotuloElidido::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("Status…")), QLabel::minimumSizeHint().height()};
}

QRect TRotuloElidido::Area() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

QString TRotuloElidido::TextoVisivel() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, Area().width());
}

void TRotuloElidido::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Replacing QLabel's painting also drops its frame, so the frame is drawn here.
  drawFrame(&p);
  style()->drawItemText(&p, Area(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                        TextoVisivel(), foregroundRole());
}

void MostraTexto(QLabel* rotulo, const QString& texto) {
  rotulo->setText(texto);
  rotulo->setToolTip(texto);
}
