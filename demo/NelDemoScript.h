#pragma once
// Splitting of the demo's SQL scripts into statements, the way isql reads
// them: ";" ends a statement unless SET TERM chose another terminator, and
// terminators inside quotes or comments do not count.
#include <QString>
#include <QStringList>

// The statements of a script, trimmed, without comments around them and
// without the SET TERM commands themselves.
QStringList SeparaComandos(const QString& script);

// The schema with its per-company block (between the "empresa: inicio" and
// "empresa: fim" markers) repeated for every suffix, "_001" replaced by it.
QString ExpandeEmpresas(const QString& script, const QStringList& sufixos);

// A script embedded in the program (":/demo/schema.sql"); ENelErro when absent.
QString LeRecurso(const QString& nome);
