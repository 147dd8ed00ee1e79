#pragma once
// The grid's in-cell editors: the date editor over date and date-time cells
// and the memo editor, with its expand button, over MemoEditor columns.
#include <QPlainTextEdit>

#include "NelDateEdit.h"

class QToolButton;
class TNelDBGrid;

class TNelEdtDate : public TNelDateEdit {
  Q_OBJECT
 public:
  explicit TNelEdtDate(QWidget* parent = nullptr);
};

class TNelMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TNelMemo(TNelDBGrid* grid, QWidget* parent = nullptr);

  TNelDBGrid* NelGrid() const { return FNelGrid; }
  int NrRow() const { return FNrRow; }
  void SetNrRow(int row) { FNrRow = row; }
  QToolButton* Botao() const { return oBtn; }
  // Grows the memo and its grid row to show several lines.
  void ExpandeMemo();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;

 private:
  QToolButton* oBtn = nullptr;
  TNelDBGrid* FNelGrid = nullptr;
  int FNrRow = -1;
};
