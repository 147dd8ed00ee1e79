/*
 * Paints the grid's cells through the grid and supplies their editors. Date and memo columns share
 * two editors that belong to the grid, oData and oMemo; other columns get Qt's default editor. For
 * the shared ones createEditor moves the widget into the view, setEditorData fills it and notes
 * the opening text, setModelData writes only if that text changed, and destroyEditor hides the
 * widget for its next use. Whatever one cell sets on a shared editor is still there at the next,
 * so font, row and read-only state are set anew at each opening.
 */
#include "NelDelegado.h"

#include <QKeyEvent>
#include <QToolButton>

#include "NelDBGrid.h"
#include "NelEstacao.h"
#include "NelGridModel.h"

namespace {
// What the editor showed when it opened: leaving without a change writes nothing.
const char* kTextoInicial = "nelTextoInicial";
// Holds the row the editor was opened on, renewed each time because the same widget serves many
// rows.
const char* kLinhaEditor = "nelLinha";
}  // namespace

TNelDelegado::TNelDelegado(TNelDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

void TNelDelegado::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opcao = option;
  // The option received is const, so a copy is filled with the cell's text, font and state before
  // the grid draws it.
  initStyleOption(&opcao, index);
  FGrid->DesenhaCelula(*painter, opcao, index);
}

QWidget* TNelDelegado::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  TNelColumn* coluna = FGrid->Column(index.column());
  QWidget* editor = nullptr;
  if (FGrid->ColunaData(coluna)) {
    editor = FGrid->oData;
    // The edit's own check would raise a message when the focus leaves; in the grid setModelData
    // deals with an invalid text by keeping the field's value.
    FGrid->oData->SetValidaData(false);
  } else if (coluna && coluna->MemoEditor()) {
    TNelMemo* memo = FGrid->oMemo;
    FGrid->NumeroRow = index.row();
    // The row and its height are noted before editing starts; destroyEditor ends the edit with
    // RestauraLinhaMemo.
    FGrid->FAlturaLinhaMemo = FGrid->rowHeight(index.row());
    memo->SetNrRow(index.row());
    memo->Botao()->show();
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor = memo;
  } else {
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  // Only when the parent differs, because setParent hides the widget even if the parent is the
  // same.
  if (editor->parentWidget() != parent) editor->setParent(parent);
  // A column without a font of its own takes the grid's; otherwise the editor would keep the font
  // of the column edited before.
  editor->setFont(coluna->Font().value_or(FGrid->font()));
  editor->setProperty(kLinhaEditor, index.row());
  return editor;
}

void TNelDelegado::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // The date and memo editors live as long as the grid.
  if (editor == FGrid->oData || editor == FGrid->oMemo) {
    // Qt's version would delete the widget and leave the grid with a dangling pointer.
    editor->hide();
    if (editor == FGrid->oMemo) FGrid->RestauraLinhaMemo();
    return;
  }
  QStyledItemDelegate::destroyEditor(editor, index);
}

void TNelDelegado::setEditorData(QWidget* editor, const QModelIndex& index) const {
  TNelColumn* coluna = FGrid->Column(index.column());
  TNelGridModel* modelo = FGrid->Modelo();
  if (editor == FGrid->oData) {
    TNelEdtDate* data = FGrid->oData;
    const QVariant valor = modelo->Valor(index.row(), coluna->FieldName());
    // A field holding date and time shows its day only; a value that gives no valid day opens as
    // the blank text with its separators.
    const QDate dia = valor.typeId() == QMetaType::QDate ? valor.toDate() : valor.toDateTime().date();
    data->setText(valor.isValid() && dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy"))
                                                   : TNelDateEdit::TextoVazio());
    data->setToolTip(QString());
    data->setReadOnly(coluna->ReadOnly());
    data->setProperty(kTextoInicial, data->text());
    data->deselect();
    data->setCursorPosition(0);
  } else if (editor == FGrid->oMemo) {
    TNelMemo* memo = FGrid->oMemo;
    memo->setPlainText(modelo->Texto(index.row(), coluna->FieldName()));
    memo->setReadOnly(coluna->ReadOnly());
    // Read back from the editor rather than taken from the model: the editor turns line ends into
    // "\n", and a stored "\r\n" would otherwise look like a change.
    memo->setProperty(kTextoInicial, memo->toPlainText());
    memo->moveCursor(QTextCursor::Start);
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void TNelDelegado::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  TNelColumn* coluna = FGrid->Column(index.column());
  TNelGridModel* modelo = FGrid->Modelo();
  try {
    if (editor == FGrid->oData) {
      TNelEdtDate* data = FGrid->oData;
      const QString texto = data->text();
      // Leaving an unchanged text alone also keeps a stored time of day: a value of 14:30 shows
      // only its date, and writing that back would set it to midnight.
      if (data->isReadOnly() || texto == data->property(kTextoInicial).toString()) return;
      const QDate dia = TextoParaData(texto);
      if (dia.isValid()) {
        // For 05/03/2024 a pure date field receives the date itself, any other type the same day
        // at 00:00.
        const bool soData = modelo->TipoCampo(coluna->FieldName()) == ftDate;
        modelo->GravaValor(index.row(), coluna->FieldName(), soData ? QVariant(dia) : QVariant(dia.startOfDay()));
      } else if (TNelDateEdit::TextoEmBranco(texto)) {
        // An emptied edit clears the field by writing an invalid QVariant.
        modelo->GravaValor(index.row(), coluna->FieldName(), QVariant());
      }
      // Anything else is no date: the field keeps its value.
    } else if (editor == FGrid->oMemo) {
      TNelMemo* memo = FGrid->oMemo;
      if (memo->isReadOnly() || memo->toPlainText() == memo->property(kTextoInicial).toString()) return;
      modelo->GravaValor(index.row(), coluna->FieldName(), memo->toPlainText());
    } else {
      QStyledItemDelegate::setModelData(editor, model, index);
    }
  } catch (const ENelErro& e) {
    // Qt calls this method from its event handling, where an exception must not pass through, so a
    // failed write is shown here.
    FGrid->MostraErro(e);
  }
}

void TNelDelegado::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  if (editor == FGrid->oData || editor == FGrid->oMemo) {
    // One pixel free on each side: a cell of 100 by 20 gets an editor of 98 by 18.
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
    return;
  }
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

bool TNelDelegado::eventFilter(QObject* objeto, QEvent* evento) {
  auto* editor = qobject_cast<QWidget*>(objeto);
  if (editor && (editor == FGrid->oData || editor == FGrid->oMemo) && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Tab and Shift+Tab leave the editor for the grid, on the same cell.
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
      // The commit comes first, while the editor still holds the cell's text; closing it first
      // would lose the change.
      emit commitData(editor);
      // Qt's own handling of Tab would open the next cell for editing; NoHint leaves the current
      // cell where it is.
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(objeto, evento);
}
