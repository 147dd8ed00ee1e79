#pragma once
// Qt's own texts in Portuguese whatever the machine's locale (the standard
// buttons of message boxes and file dialogs: "Sim", "Não", "Cancelar",
// "Salvar"): the workstations are Brazilian. The translations come from the
// system's Qt (Debian's qt6-translations-l10n).
#include <QLocale>

// The workstation's language for calendars and Qt's texts.
inline QLocale LocalEstacao() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// Loads qtbase_pt_BR once into the application; false when the file is missing
// (the texts then stay in English, nothing else changes).
bool InstalaTraducaoQt();
