/*
 * Holds the settings of one grid column and tells the grid when its display must follow. The
 * setters here, except SetReadOnly, store the value and then call Atualiza, which hands the column
 * to the grid; a column without a grid just keeps the value.
 */
#include "NelColumn.h"

#include <QHeaderView>

#include "NelDBGrid.h"
#include "NelGridModel.h"

TNelColumn::TNelColumn(TNelDBGrid* grid, const QString& fieldName) : FGrid(grid), FFieldName(fieldName) {}

// Gives -1 for a column without a grid or not in its collection.
int TNelColumn::Index() const { return FGrid ? FGrid->Columns().indexOf(const_cast<TNelColumn*>(this)) : -1; }

void TNelColumn::Atualiza() {
  if (FGrid) FGrid->AtualizaColuna(this);
}

void TNelColumn::SetFieldName(const QString& valor) {
  FFieldName = valor;
  Atualiza();
}

QString TNelColumn::TitleCaption() const {
  // Tests for null, not for empty, so a caption set to "" gives a blank title.
  if (!FTitleCaption.isNull()) return FTitleCaption;
  return FGrid && FGrid->Modelo() ? FGrid->Modelo()->RotuloCampo(FFieldName) : FFieldName;
}

void TNelColumn::SetTitleCaption(const QString& valor) {
  FTitleCaption = valor;
  Atualiza();
}

void TNelColumn::SetWidth(int valor) {
  FWidth = valor;
  Atualiza();
}

void TNelColumn::SetVisible(bool valor) {
  FVisible = valor;
  Atualiza();
}

void TNelColumn::SetReadOnly(bool valor) { FReadOnly = valor; }

void TNelColumn::SetAlignment(Qt::Alignment valor) {
  FAlignment = valor;
  // FAlignment starts as left, so only this flag tells a chosen left from no choice.
  FAlinhamentoDefinido = true;
  Atualiza();
}

void TNelColumn::SetColor(const QColor& valor) {
  FColor = valor;
  Atualiza();
}

void TNelColumn::SetFont(const QFont& valor) {
  FFont = valor;
  Atualiza();
}

QFont TNelColumn::TitleFont() const { return FGrid ? FGrid->horizontalHeader()->font() : QFont(); }

void TNelColumn::SetCheckBox(bool valor) {
  FCheckBox = valor;
  Atualiza();
}

void TNelColumn::SetCheckAll(bool valor) {
  FCheckAll = valor;
  Atualiza();
}

void TNelColumn::SetValueChecked(const QString& valor) {
  FValueChecked = valor;
  Atualiza();
}
