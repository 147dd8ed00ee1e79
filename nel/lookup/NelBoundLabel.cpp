/*
 * Keeps a caption label in step with its edit: SegueEdit copies the edit's state when called, and
 * SetCaption reports a new size through Mudou.
 */
#include "NelBoundLabel.h"

TNelBoundLabel::TNelBoundLabel(QWidget* edit) : QLabel(edit->parentWidget()) {
  setBuddy(edit);
  SegueEdit();
}

void TNelBoundLabel::SegueEdit() {
  QWidget* edit = buddy();
  if (!edit) return;
  if (parentWidget() != edit->parentWidget()) setParent(edit->parentWidget());
  setEnabled(edit->isEnabled());
  setLayoutDirection(edit->layoutDirection());
  // Done last, because setParent hides the label. isHidden is false for an edit whose form is not
  // shown yet, so the label appears together with the form.
  setVisible(edit->parentWidget() && !edit->isHidden());
}

void TNelBoundLabel::SetCaption(const QString& texto) {
  setText(texto);
  adjustSize();
  emit Mudou();
}
