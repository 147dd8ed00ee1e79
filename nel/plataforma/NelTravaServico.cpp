#include "NelTravaServico.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

TTravaServico::~TTravaServico() {
  if (FDescritor >= 0) close(FDescritor);
}

bool TTravaServico::Trava(const QString& arquivo, qint64& dono) {
  dono = -1;
  const int fd = open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A record lock (not flock): the holder's id comes back with F_GETLK, also
  // when the holder could not write it into the file.
  struct flock trava {};
  trava.l_type = F_WRLCK;
  trava.l_whence = SEEK_SET;
  if (fcntl(fd, F_SETLK, &trava) != 0) {
    struct flock quem {};
    quem.l_type = F_WRLCK;
    quem.l_whence = SEEK_SET;
    dono = fcntl(fd, F_GETLK, &quem) == 0 && quem.l_type != F_UNLCK ? quem.l_pid : 0;
    close(fd);
    return false;
  }
  const QByteArray texto = QByteArray::number(static_cast<qint64>(getpid())) + '\n';
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t escritos = pwrite(fd, texto.constData(), static_cast<size_t>(texto.size()), 0);
  }
  FDescritor = fd;
  return true;
}

#else
// Elsewhere (Windows' task scheduler runs one instance at a time on its own)
// the lock is not taken.
TTravaServico::~TTravaServico() = default;
bool TTravaServico::Trava(const QString&, qint64& dono) {
  dono = 0;
  return true;
}
#endif
