#pragma once
// Widths of one-line edits measured from the text they must show whole: a
// date, a code of the ERP's field size. Measured with the edit's own font and
// style, so the value reads whole on any platform font.
#include <QString>

class QLineEdit;

// The width an edit needs to show `amostra` whole, with its frame, its text
// margins (a date edit's calendar button) and Qt's inner spacing.
int LarguraParaTexto(const QLineEdit* edit, const QString& amostra);
// Fixes the edit's width to `digitos` digits: a code or number field as wide
// as its field's size in the ERP.
void LarguraParaDigitos(QLineEdit* edit, int digitos);
