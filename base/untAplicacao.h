#pragma once
// What names the application to its user: the caption of the main window,
// also the title of the boxes the window's flows show.
#include <QString>

inline const QString TituloJanela = QStringLiteral("Zandor EDI");
