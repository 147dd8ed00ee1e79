#pragma once
// Creation, durability and atomic replacement of the files of a batch: the
// only place that calls the operating system's creates, flushes and renames,
// so the rest of the code stays portable.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TCriacaoArquivo { Criado, NomeOcupado, Falhou };
// Creates a file under a name that must not exist yet and writes the whole
// content with direct calls (no buffer, no status queries): NomeOcupado when
// something already holds the name; Falhou, with the reason and nothing left
// under the name, when creating, writing or closing fails.
TCriacaoArquivo CriaArquivoNovo(const QString& caminho, const QByteArray& conteudo, QString& erro);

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
