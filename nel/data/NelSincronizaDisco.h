#pragma once
// Durability and atomic replacement of files already written and closed: the
// only place that calls the operating system's flushes and renames, so the
// rest of the code stays portable.
#include <QString>
#include <QStringList>

// Brings the named files' contents to disk. On Linux one flush per distinct
// filesystem covers every file in it (a batch of thousands costs one call);
// elsewhere each file is flushed. False, with the reason, when a flush fails.
bool SincronizaArquivos(const QStringList& caminhos, QString& erro);
// Brings a folder's entries (names created or renamed in it) to disk; a no-op
// where the system has no way to flush a folder.
bool SincronizaPasta(const QString& pasta, QString& erro);
// Renames a complete file over its target in one step where the system
// allows it (a reader sees the old file or the new one, never none).
bool SubstituiArquivo(const QString& de, const QString& para, QString& erro);
