// How the grid answers the mouse and the keyboard: check toggles, title
// clicks (check-all or sort), the row highlight, date-cell typing.
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "NelDBGrid.h"
#include "NelExcecao.h"
#include "NelGridModel.h"

void TNelDBGrid::mouseMoveEvent(QMouseEvent* evento) {
  // Without a button held the view would only track its own hovered cell and
  // repaint it at every move; the grid's row highlight replaces that.
  if (evento->buttons() != Qt::NoButton) QTableView::mouseMoveEvent(evento);
  if (!FDestacarLinha) return;
  const QModelIndex i = indexAt(evento->position().toPoint());
  SetMouseOverRow(i.isValid() ? i.row() + 1 : 0);
}

bool TNelDBGrid::viewportEvent(QEvent* evento) {
  // The view's own hover tracking repaints a cell at every move; the grid paints
  // a hovered row itself, and only when the row changes.
  switch (evento->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
      return false;
    default:
      return QTableView::viewportEvent(evento);
  }
}

void TNelDBGrid::leaveEvent(QEvent* evento) {
  QTableView::leaveEvent(evento);
  if (FDestacarLinha) SetMouseOverRow(0);
}

void TNelDBGrid::GradeMouseDown(QMouseEvent* evento, QWidget* origem) {
  FOpcoes |= dgTitleClick;
  bMoveuColuna = false;
  bMouseDown = true;
  if (evento->button() == Qt::RightButton) {
    int coluna = -1;
    if (origem == horizontalHeader())
      coluna = horizontalHeader()->logicalIndexAt(evento->position().toPoint());
    else if (origem == viewport()) {
      const QModelIndex i = indexAt(evento->position().toPoint());
      coluna = i.isValid() ? i.column() : -1;
    }
    MontaMenu(evento->globalPosition().toPoint(), coluna);
  }
}

void TNelDBGrid::GradeMouseUp(const std::function<void()>& base) {
  if (bMouseDown) {
    base();
    FOpcoes &= ~TOpcoes(dgTitleClick);
  }
  bMouseDown = false;
}

void TNelDBGrid::mousePressEvent(QMouseEvent* evento) {
  QTableView::mousePressEvent(evento);
  GradeMouseDown(evento, viewport());
}

void TNelDBGrid::mouseReleaseEvent(QMouseEvent* evento) {
  const QModelIndex i = indexAt(evento->position().toPoint());
  const bool clique = bMouseDown && evento->button() == Qt::LeftButton && i.isValid() && i == currentIndex();
  GradeMouseUp([&] { QTableView::mouseReleaseEvent(evento); });
  if (clique) CellClick(Column(i.column()));
}

void TNelDBGrid::ColumnMoved() {
  if (FMovendoColunas) return;
  bMoveuColuna = true;
  GravaOpcoesNaTela();
}

bool TNelDBGrid::PodeMarcar(TNelColumn* coluna) const {
  return coluna && coluna->CheckBox() && !coluna->ReadOnly() && FModelo->Ativo() && !FOpcoes.testFlag(dgRowSelect);
}

void TNelDBGrid::keyPressEvent(QKeyEvent* evento) {
  TNelColumn* coluna = SelectedColumn();
  if (PodeMarcar(coluna)) {
    // No in-place editor while a key is held on a check-box column.
    if (!oOpcoes) {
      oOpcoes = FOpcoes;
      SetOptions(FOpcoes & ~TOpcoes(dgEditing));
    }
    if (evento->key() == Qt::Key_Space && evento->modifiers() == Qt::NoModifier) {
      CellClick(coluna);
      evento->accept();
      return;
    }
  }
  // On a date cell a digit opens the date editor and goes into it; other characters go nowhere.
  const QString texto = evento->text();
  if (coluna && ColunaData(coluna) && !texto.isEmpty() && texto.at(0).isPrint() &&
      !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !texto.at(0).isDigit()) {
    evento->accept();
    return;
  }
  QTableView::keyPressEvent(evento);
}

void TNelDBGrid::keyReleaseEvent(QKeyEvent* evento) {
  QTableView::keyReleaseEvent(evento);
  if (!evento->isAutoRepeat() && PodeMarcar(SelectedColumn())) RestauraOpcoes(true);
}

void TNelDBGrid::CellClick(TNelColumn* coluna) {
  if (OnCellClick) OnCellClick(this, coluna);
  TNelColumn* selecionada = SelectedColumn();
  if (!PodeMarcar(coluna) || !selecionada || selecionada->ReadOnly()) return;
  const int linha = currentIndex().row();
  const QString atual = FModelo->Texto(linha, coluna->FieldName());
  try {
    FModelo->GravaTexto(linha, coluna->FieldName(),
                        atual != coluna->ValueChecked() ? coluna->ValueChecked() : coluna->ValueUnChecked());
  } catch (const ENelErro& e) {
    MostraErro(e);
  }
}

void TNelDBGrid::TitleClick(int indiceColuna, Qt::KeyboardModifiers modificadores) {
  if (!FOpcoes.testFlag(dgTitleClick) || bMoveuColuna) return;
  TNelColumn* coluna = Column(indiceColuna);
  if (!coluna) return;
  if (OnTitleClick) OnTitleClick(this, coluna);
  if (FDataSet && FModelo->Ativo() && !coluna->ReadOnly() && coluna->CheckBox() && !FOpcoes.testFlag(dgRowSelect) &&
      coluna->CheckAll()) {
    if (FModelo->SomenteLeitura()) return;  // a query with nothing to write back
    CheckAll(coluna);
    return;
  }
  if (!FDataSet || !FOrdenacao || coluna->FieldName().isEmpty() || !FModelo->CampoExiste(coluna->FieldName()) ||
      ColunaBlob(coluna) || !OrdenavelPorTipo())
    return;
  try {
    p_Ordena(coluna, FDataSet, modificadores.testFlag(Qt::ControlModifier));
  } catch (const ENelErro& e) {
    const QString m = e.Mensagem().toUpper();
    // Any other error reaches the operator (an event handler cannot pass it on).
    if (!m.contains(QStringLiteral("ACCESS VIOLATION")) && !m.contains(QStringLiteral("TYPECAST"))) MostraErro(e);
  }
  LayoutChanged();
}

bool TNelDBGrid::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == FCanto && evento->type() == QEvent::Paint && !FPintandoCanto) {
    // The corner paints itself first; the sortable-grid sign goes over it.
    FPintandoCanto = true;
    FCanto->removeEventFilter(this);
    QCoreApplication::sendEvent(FCanto, evento);
    FCanto->installEventFilter(this);
    FPintandoCanto = false;
    DesenhaCanto(FCanto);
    return true;
  }
  return QTableView::eventFilter(alvo, evento);
}
