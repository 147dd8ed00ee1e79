#pragma once
// Draws the grid's cells with the grid's rules and gives each column its
// in-cell editor: the date editor, the memo editor, or a plain line edit.
#include <QStyledItemDelegate>

class TNelDBGrid;

class TNelDelegado : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TNelDelegado(TNelDBGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* evento) override;

 private:
  TNelDBGrid* FGrid;
};
