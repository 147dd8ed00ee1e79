#pragma once
// Values written into SQL text: statements carry no parameter markers, so
// every value is a quoted literal with its single quotes doubled.
#include <QString>

QString QuotedStr(const QString& valor);
