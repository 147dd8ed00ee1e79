/*
 * Creates files in a folder, renames them over their targets and flushes contents and folder
 * entries, with a branch per system. On Unix the folder's descriptor, opened by the constructor
 * and closed by the destructor, serves the creates, the renames and the folder flush. For a
 * replacement to survive a power loss the order is CriaArquivoNovo, SincronizaArquivos,
 * SubstituiArquivo, then Sincroniza, because a rename does not itself bring the contents to disk.
 */
#include "NelSincronizaDisco.h"

#include <QFile>
#include <QSet>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace {
#if defined(Q_OS_UNIX)
// Reads errno, so it has to run before any cleanup call that could change it.
QString Motivo() { return QString::fromLocal8Bit(std::strerror(errno)); }
QString Motivo(const QString& caminho) { return caminho + QStringLiteral(": ") + Motivo(); }

// Opens for reading (enough for the flushes), retrying an interrupted call.
int Abre(const QString& caminho, int flags) {
  int fd;
  do fd = ::open(QFile::encodeName(caminho).constData(), flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

#if !defined(Q_OS_LINUX)
bool Fsync(const QString& caminho, int flags, QString& erro) {
  const int fd = Abre(caminho, flags);
  if (fd < 0 || ::fsync(fd) != 0) {
    erro = Motivo(caminho);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}
#endif
#endif
}  // namespace

TNelPasta::TNelPasta(QString caminho) : FCaminho(std::move(caminho)) {
#if defined(Q_OS_UNIX)
  FDescritor = Abre(FCaminho, O_RDONLY | O_DIRECTORY);
  // errno is copied at once, since a later system call may overwrite it.
  if (FDescritor < 0) FErroAbertura = errno;
#endif
}

TNelPasta::~TNelPasta() {
#if defined(Q_OS_UNIX)
  if (FDescritor >= 0) ::close(FDescritor);
#endif
}

TCriacaoArquivo TNelPasta::CriaArquivoNovo(const QString& nome, const QByteArray& conteudo, QString& erro) const {
#if defined(Q_OS_UNIX)
  if (FDescritor < 0) {
    erro = QString::fromLocal8Bit(std::strerror(FErroAbertura));  // why the folder did not open
    return TCriacaoArquivo::Falhou;
  }
  const QByteArray nomeLocal = QFile::encodeName(nome);
  int fd;
  // O_EXCL makes the existence check and the creation one step: of two processes creating the same
  // name, one succeeds and the other gets NomeOcupado. The process umask narrows the mode 0666.
  do fd = ::openat(FDescritor, nomeLocal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EEXIST) return TCriacaoArquivo::NomeOcupado;
    erro = Motivo();
    return TCriacaoArquivo::Falhou;
  }
  const char* p = conteudo.constData();
  qsizetype falta = conteudo.size();
  while (falta > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(falta));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // no progress and no error: give up rather than spin
    if (n <= 0) break;
    // write may accept only part of the data: with 4 of 10 bytes taken, p moves on by 4 and falta
    // drops to 6. Empty content skips the loop and leaves an empty file.
    p += n;
    falta -= n;
  }
  if (falta > 0) {
    erro = Motivo();
    ::close(fd);
    ::unlinkat(FDescritor, nomeLocal.constData(), 0);
    return TCriacaoArquivo::Falhou;
  }
  // A close can report a deferred write error (network file systems).
  if (::close(fd) != 0 && errno != EINTR) {
    erro = Motivo();
    ::unlinkat(FDescritor, nomeLocal.constData(), 0);
    return TCriacaoArquivo::Falhou;
  }
  return TCriacaoArquivo::Criado;
#else
  QFile arquivo(NoCaminho(nome));
  // NewOnly refuses an existing file; exists() then tells an occupied name from the other
  // failures.
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    if (arquivo.exists()) return TCriacaoArquivo::NomeOcupado;
    erro = arquivo.errorString();
    return TCriacaoArquivo::Falhou;
  }
  const bool escrito = arquivo.write(conteudo) == conteudo.size() && arquivo.flush();
  arquivo.close();
  if (escrito && arquivo.error() == QFileDevice::NoError) return TCriacaoArquivo::Criado;
  erro = arquivo.errorString();
  arquivo.remove();
  return TCriacaoArquivo::Falhou;
#endif
}

bool TNelPasta::SubstituiArquivo(const QString& de, const QString& para, QString& erro) const {
#if defined(Q_OS_UNIX)
  if (FDescritor >= 0 &&
      ::renameat(FDescritor, QFile::encodeName(de).constData(), FDescritor, QFile::encodeName(para).constData()) == 0)
    return true;
  // Puts the constructor's reason back into errno, where Motivo looks for it.
  if (FDescritor < 0) errno = FErroAbertura;
  erro = Motivo(NoCaminho(para));
  return false;
#else
  // QFile::rename does not overwrite an existing file, so the target has to be removed first.
  QFile::remove(NoCaminho(para));
  QFile arquivo(NoCaminho(de));
  if (arquivo.rename(NoCaminho(para))) return true;
  erro = arquivo.errorString();
  return false;
#endif
}

bool TNelPasta::Sincroniza(QString& erro) const {
#if defined(Q_OS_UNIX)
  if (FDescritor >= 0 && ::fsync(FDescritor) == 0) return true;
  if (FDescritor < 0) errno = FErroAbertura;
  erro = Motivo(FCaminho);
  return false;
#else
  Q_UNUSED(erro);
  return true;
#endif
}

bool SincronizaArquivos(const QStringList& caminhos, QString& erro) {
#if defined(Q_OS_LINUX)
  // syncfs flushes the whole filesystem of the descriptor: once per device,
  // found through each distinct folder (a file lives on its folder's device),
  // so a batch costs no system call per file.
  QSet<QString> pastas;
  // The cut keeps the trailing slash: "a/b.txt" gives "a/" and "/b.txt" gives "/". A bare "b.txt"
  // has no slash, so -1 + 1 leaves an empty text, opened below as ".".
  for (const QString& caminho : caminhos) pastas.insert(caminho.left(caminho.lastIndexOf(QLatin1Char('/')) + 1));
  QSet<dev_t> feitos;
  for (const QString& pasta : std::as_const(pastas)) {
    const int fd = Abre(pasta.isEmpty() ? QStringLiteral(".") : pasta, O_RDONLY | O_DIRECTORY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
      erro = Motivo(pasta);
      if (fd >= 0) ::close(fd);
      return false;
    }
    bool ok = true;
    if (!feitos.contains(info.st_dev)) {
      ok = ::syncfs(fd) == 0;
      if (ok)
        feitos.insert(info.st_dev);
      else
        erro = Motivo(pasta);
    }
    ::close(fd);
    if (!ok) return false;
  }
  return true;
#elif defined(Q_OS_UNIX)
  for (const QString& caminho : caminhos)
    if (!Fsync(caminho, O_RDONLY, erro)) return false;
  return true;
#elif defined(Q_OS_WIN)
  for (const QString& caminho : caminhos) {
    QFile f(caminho);
    // ReadWrite keeps the existing contents, and _commit needs a handle with write access.
    if (!f.open(QIODevice::ReadWrite) || ::_commit(f.handle()) != 0) {
      erro = caminho + QStringLiteral(": ") + f.errorString();
      return false;
    }
  }
  return true;
#else
  Q_UNUSED(caminhos);
  Q_UNUSED(erro);
  return true;
#endif
}
