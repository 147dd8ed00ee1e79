// The grid's side of its filter dialog: the funnel in the titles of filtered
// columns and the empty-grid rule.
#include <QPainter>

#include "NelDBFilterDialog.h"
#include "NelDBGrid.h"
#include "NelRecordSet.h"

bool TNelDBGrid::DesenhaMarcadorFiltro(QPainter& p, TNelColumn* coluna, const QRect& rect, bool marcadorOrdem) {
  if (!NelFilterDialog || !NelFilterDialog->ColunaFiltrada(coluna->FieldName())) return false;
  // Left of the sort marker when there is one.
  const int d = PosicaoMarcador(coluna, rect, marcadorOrdem) - (marcadorOrdem ? 28 : 17);
  const int y = rect.top() + (rect.height() - 15) / 2;
  const QPoint funil[6] = {{d + 3, y + 11}, {d + 3, y + 8}, {d, y + 4},
                           {d + 8, y + 4},  {d + 5, y + 8}, {d + 5, y + 11}};
  const QColor sombra = palette().color(QPalette::Dark);
  p.save();
  p.setPen(sombra);
  p.setBrush(sombra);
  p.drawPolygon(funil, 6);
  p.restore();
  return true;
}

void TNelDBGrid::LimparFiltroGradeVazia() {
  if (FFilterDialog && NelFilterDialog && FDataSet && FDataSet->Filtered() &&
      !NelFilterDialog->Colunas().trimmed().isEmpty())
    NelFilterDialog->EmptyFilter();
  FbEmptyGrid = false;
}
