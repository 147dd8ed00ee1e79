#pragma once
// The EDI.ini of the demo home.
#include <QString>

// Writes `arquivo` (whole, then renamed into place) for the database `base`
// and the demo folder `pasta`. Raises ENelErro when it cannot be written.
void GravaIniDemo(const QString& arquivo, const QString& base, const QString& pasta);
