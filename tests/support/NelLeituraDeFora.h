#pragma once
// Committed state read from outside the program that wrote it: what another
// workstation, or the next run, would find. Never read it through the
// writer's own connection: its transaction also sees what it never committed.
#include <QString>

class TNelCustomDatabase;

// Through a second connection with the settings of `escritor` (same server,
// file and login) and a transaction of its own, closed before returning.
// The rows as "nel-edi sql -e" prints them: a header line of names, one line
// per row, ";" after every value.
QString LeDeFora(const TNelCustomDatabase& escritor, const QString& sql);

// Through a second process, "nel-edi --home HOME sql -e SQL": its standard
// output (the same text as above), or "erro: " and its standard error when it failed.
QString LeDeForaPorProcesso(const QString& executavel, const QString& home, const QString& sql);
