/*
 * Reduces a stat result to its device and inode pair, so that an open handle and a path can be
 * compared for equality.
 */
#include "NelIdentidadeArquivo.h"

#if defined(Q_OS_UNIX)
#include <sys/stat.h>

#include <QFile>

namespace {
TIdentidadeArquivo Identidade(const struct stat& info) {
  return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}
}  // namespace

std::optional<TIdentidadeArquivo> IdentidadeDoAberto(int handle) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) return std::nullopt;
  return Identidade(info);
}

std::optional<TIdentidadeArquivo> IdentidadeDoCaminho(const QString& caminho) {
  struct stat info {};
  // stat follows symbolic links, so a link yields its target's identity, as a handle opened
  // through it does.
  if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return std::nullopt;
  return Identidade(info);
}
#else
std::optional<TIdentidadeArquivo> IdentidadeDoAberto(int) { return std::nullopt; }
std::optional<TIdentidadeArquivo> IdentidadeDoCaminho(const QString&) { return std::nullopt; }
#endif
