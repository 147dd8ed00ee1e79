#pragma once
// One column of a TNelDBGrid: the field it shows, its title and the grid's
// additions (check-box column with its check-all box, memo editor, colour scale).
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QMenu;
class TNelDBGrid;

class TNelColumn {
 public:
  explicit TNelColumn(TNelDBGrid* grid, const QString& fieldName = QString());

  TNelDBGrid* Grid() const { return FGrid; }
  // Position in the grid's column collection (the model column).
  int Index() const;

  QString FieldName() const { return FFieldName; }
  void SetFieldName(const QString& valor);
  // Title caption; the field's display label when none was given.
  QString TitleCaption() const;
  void SetTitleCaption(const QString& valor);
  int Width() const { return FWidth; }
  void SetWidth(int valor);
  bool Visible() const { return FVisible; }
  void SetVisible(bool valor);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool valor);
  // Cell alignment; unless set, numbers to the right and the rest to the left.
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment valor);
  bool AlinhamentoDefinido() const { return FAlinhamentoDefinido; }
  // Background colour and font of the cells; unset means the grid's own.
  std::optional<QColor> Color() const { return FColor; }
  void SetColor(const QColor& valor);
  std::optional<QFont> Font() const { return FFont; }
  void SetFont(const QFont& valor);
  QFont TitleFont() const;
  // The column's own context menu (the popup-menu builder puts its entries there).
  QMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }

  bool CheckBox() const { return FCheckBox; }
  void SetCheckBox(bool valor);
  bool CheckAll() const { return FCheckAll; }
  void SetCheckAll(bool valor);
  QString ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const QString& valor);
  QString ValueUnChecked() const { return FValueUnChecked; }
  void SetValueUnChecked(const QString& valor) { FValueUnChecked = valor; }
  bool MemoEditor() const { return FMemoEditor; }
  void SetMemoEditor(bool valor) { FMemoEditor = valor; }

  // State of the check-all box: true after a pass that checked every row.
  bool FCheckTodos = false;
  // The colour scale is painted behind this column's cells.
  bool FEscalaCor = false;

 private:
  friend class TNelDBGrid;
  void Atualiza();

  TNelDBGrid* FGrid;
  QString FFieldName;
  QString FTitleCaption;
  int FWidth = -1;
  bool FVisible = true;
  bool FReadOnly = false;
  Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool FAlinhamentoDefinido = false;
  std::optional<QColor> FColor;
  std::optional<QFont> FFont;
  QMenu* FPopupMenu = nullptr;
  bool FCheckBox = false;
  bool FCheckAll = true;
  QString FValueChecked;
  QString FValueUnChecked;
  bool FMemoEditor = false;
};
