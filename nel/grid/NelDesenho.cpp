/*
 * Works out colours, shortened texts and marker positions for the grid and paints its small signs.
 * The functions keep no state between calls, so the caller hands in the metrics, palette and
 * positions each time and no order of calls is needed. The ones that set pens on the painter do it
 * between save and restore, so the caller gets the painter back as it was.
 */
#include "NelDesenho.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <cmath>

TCorEscala CorEscala(int recNo, int total) {
  TCorEscala cor;
  // With no records there is no step to divide by; the result keeps an invalid Fundo and
  // FonteClara false.
  if (total <= 0) return cor;
  // The scale runs 510 steps, 255 from white to yellow and 255 from yellow to red. With total 10
  // the step is 51: record 1 gives v = 204, a pale yellow; record 5 gives 0, full yellow; record
  // 10 gives -255, full red.
  const double passo = 510.0 / total;
  // Rounded to the nearest integer, halves to even.
  const int v = static_cast<int>(std::nearbyint(255.0 - recNo * passo));
  if (v >= 0)
    cor.Fundo = QColor(255, 255, qMin(v, 255));
  else if (v >= -255)
    cor.Fundo = QColor(255, 255 + v, 0);
  else {
    cor.Fundo = QColor(255, 0, 0);
    cor.FonteClara = true;
  }
  return cor;
}

bool EhImagem(const QString& texto) {
  return texto.contains(QStringLiteral("BMB®")) || texto.contains(QStringLiteral("JFIF"));
}

QString EncurtaTexto(const QString& texto, int largura, const QFontMetrics& fm) {
  QString t = texto.trimmed();
  // Columns of 20 pixels or less get the trimmed text whole.
  if (largura <= 20 || fm.horizontalAdvance(t) <= largura) return t;
  const int primeiro = t.isEmpty() ? 0 : fm.horizontalAdvance(t.at(0));
  // A first cut guessed from the first character's width spares measuring a long blob again and
  // again: 100 pixels and a 10-pixel character keep 15 characters. The loop then drops four and
  // adds three dots, so "abcdef..." becomes "abcde...".
  if (primeiro > 0 && largura / primeiro > 0) t = t.left(largura / primeiro + 5) + QStringLiteral("...");
  while (fm.horizontalAdvance(t) > largura && t.size() > 4) t = t.left(t.size() - 4) + QStringLiteral("...");
  return t;
}

// With a column of 80, a caption of 60 and both markers, 60 >= 50 grows the width to 100; then 60
// < 85 stops it, and the result is left + 100.
int PosicaoMarcador(int left, int larguraColuna, int larguraTitulo, bool tituloBranco, bool ambos) {
  int largura = larguraColuna;
  // Each growth is checked again with the single-marker allowance.
  while (!tituloBranco && larguraTitulo >= largura - (ambos ? 30 : 15)) {
    largura += 20;
    ambos = false;
  }
  return left + largura;
}

void DesenhaSinalOrdenavel(QPainter& p, int h, const QPalette& paleta) {
  const QColor sombra = paleta.color(QPalette::Dark);
  const QColor luz = paleta.color(QPalette::Base);
  // The upper triangle ends at row m - 1 and the lower starts at m + 1, which leaves row m empty
  // between them.
  const int m = h / 2;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(sombra);
  p.drawLine(6, 0, 2, m - 1);
  p.drawLine(2, m - 1, 9, m - 1);
  p.setPen(luz);
  p.drawLine(9, m - 1, 6, 0);
  p.setPen(sombra);
  p.drawLine(2, m + 1, 6, h - 1);
  p.setPen(luz);
  p.drawLine(6, h - 1, 9, m + 1);
  p.setPen(sombra);
  p.drawLine(9, m + 1, 2, m + 1);
  p.restore();
}

void DesenhaMarcadorOrdem(QPainter& p, int x0, int y0, bool descendente, int posicao, const QPalette& paleta) {
  const QColor sombra = paleta.color(QPalette::Dark);
  const QColor luz = paleta.color(QPalette::Base);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // Ascending puts the tip at the top, y0; descending puts it at the bottom, y0 + 8.
  if (!descendente) {
    p.setPen(luz);
    p.drawLine(x0 + 4, y0 + 1, x0 + 8, y0 + 8);
    p.setPen(sombra);
    p.drawLine(x0 + 8, y0 + 8, x0, y0 + 8);
    p.drawLine(x0, y0 + 8, x0 + 4, y0);
  } else {
    p.setPen(sombra);
    p.drawLine(x0 + 4, y0 + 8, x0, y0);
    p.drawLine(x0, y0, x0 + 8, y0);
    p.setPen(luz);
    p.drawLine(x0 + 8, y0, x0 + 4, y0 + 8);
  }
  const QString numero = QString::number(posicao);
  // A number of two or more digits starts four pixels further left than a single digit.
  const int x = numero.size() == 1 ? x0 + 10 : x0 + 6;
  p.setPen(paleta.color(QPalette::ButtonText));
  p.setBrush(Qt::NoBrush);
  const QFontMetrics fm(p.font());
  // The text's top at y0 - 5, as the title font's cell would place it.
  p.drawText(QPoint(x, y0 - 5 + fm.ascent()), numero);
  p.restore();
}

void DesenhaCaixaMarcar(QPainter& p, const QRect& r, bool marcada, const QWidget* widget, bool habilitada) {
  QStyleOptionButton opcao;
  QStyle* estilo = widget ? widget->style() : QApplication::style();
  const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
  const int alto = estilo->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
  // center() rounds down on even sizes, which the + 1 makes up for: in a 20-pixel cell starting at
  // 0, a 14-pixel frame starts at 9 - 7 + 1 = 3 and leaves 3 pixels on both sides.
  opcao.rect = QRect(r.center().x() - lado / 2 + 1, r.center().y() - alto / 2 + 1, lado, alto);
  opcao.state = (marcada ? QStyle::State_On : QStyle::State_Off);
  if (habilitada) opcao.state |= QStyle::State_Enabled;
  if (widget) opcao.palette = widget->palette();
  estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcao, &p, widget);
}
