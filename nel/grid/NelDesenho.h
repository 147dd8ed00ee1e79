#pragma once
// Drawing rules of the grid that do not depend on a widget: the colour
// scale, the shortening of long blob text, the title markers.
#include <QColor>
#include <QPalette>
#include <QString>

class QFontMetrics;
class QPainter;

// Background of the selected cell while the grid has the focus.
inline const QColor kAzulCeu{166, 202, 240};

// Colour of the scale for the record at position recNo (1-based) among total
// records sorted by the column: low values white, middle yellow, highest red.
struct TCorEscala {
  QColor Fundo;
  bool FonteClara = false;  // the text takes the window colour over dark red
};
TCorEscala CorEscala(int recNo, int total);

// Blob text trimmed and cut with "..." until it fits in largura pixels.
QString EncurtaTexto(const QString& texto, int largura, const QFontMetrics& fm);
// A blob holding a bitmap or a JPEG picture is not drawn as text.
bool EhImagem(const QString& texto);

// Right edge for the title markers of a column whose title starts at left:
// a caption too wide for its markers pushes them 20 pixels out, as far as needed.
int PosicaoMarcador(int left, int larguraColuna, int larguraTitulo, bool titulouBranco, bool ambos);

// The sortable-grid sign (two small triangles) in a corner of height h.
void DesenhaSinalOrdenavel(QPainter& p, int h, const QPalette& paleta);
// The sort marker of a column: an arrow at (x0, y0) and the column's place in the sort.
void DesenhaMarcadorOrdem(QPainter& p, int x0, int y0, bool descendente, int posicao, const QPalette& paleta);
// A check frame (the style's own check box) centred in r.
class QWidget;
void DesenhaCaixaMarcar(QPainter& p, const QRect& r, bool marcada, const QWidget* widget, bool habilitada = true);
