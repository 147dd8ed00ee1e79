#pragma once
// The caption label an edit carries with it: it names the edit as its focus
// control (its mnemonic moves the focus there) and follows the edit's parent,
// visibility, enabled state and reading direction.
#include <QLabel>

class TNelBoundLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TNelBoundLabel(QWidget* edit);
  QWidget* FocusControl() const { return buddy(); }
  // Parent, visibility, enabled state and direction of the edit, again.
  void SegueEdit();
  // Sets the caption; the edit places the label again for its new size.
  void SetCaption(const QString& texto);

 signals:
  void Mudou();
};
