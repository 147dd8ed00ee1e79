#include "NelSinaisTermino.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {
enum TModo : int { Nenhum, Sair, Avisar, Parar };
std::atomic<int> gModo{Nenhum};
// Parar: what the handler leaves for the thread that waits (lock-free, so
// safe to store inside the handler).
std::atomic<bool> gParada{false}, gReleitura{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The self-pipe: the handler writes one byte, the event loop reads it.
int gCanal[2] = {-1, -1};

extern "C" void AoSinalTermino(int sinal) {
  const int errnoSalvo = errno;
  const int modo = gModo.load();
  if (modo == Parar) {
    (sinal == SIGHUP ? gReleitura : gParada).store(true);
  }
  if ((modo == Avisar || modo == Parar) && gCanal[1] >= 0) {
    const char byte = 1;
    // A full pipe already holds a request: nothing is lost.
    [[maybe_unused]] const ssize_t escritos = write(gCanal[1], &byte, 1);
  } else {
    _exit(1);
  }
  errno = errnoSalvo;
}

void Instala(void (*tratador)(int)) {
  struct sigaction acao {};
  acao.sa_handler = tratador;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &acao, nullptr);
  sigaction(SIGINT, &acao, nullptr);
  // SIGHUP asks a service to read its settings again; elsewhere it keeps its default.
  if (gModo.load() == Parar || tratador == SIG_DFL) sigaction(SIGHUP, &acao, nullptr);
}

bool AbreCanal() {
  if (gCanal[0] >= 0) return true;
  if (pipe(gCanal) != 0) return false;
  for (const int fd : gCanal) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}
}  // namespace

void SaiNoSinalTermino() {
  gModo = Sair;
  Instala(AoSinalTermino);
}

TAvisoTermino::TAvisoTermino(QObject* pai) : QObject(pai) {
  if (!AbreCanal()) return;
  FNotificador = new QSocketNotifier(gCanal[0], QSocketNotifier::Read, this);
  connect(FNotificador, &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (read(gCanal[0], bytes, sizeof bytes) > 0) {
    }
    emit Pedido();
  });
  gModo = Avisar;
  Instala(AoSinalTermino);
}

TAvisoTermino::~TAvisoTermino() {
  // With nothing left to tell, a later signal ends the process as it would
  // have without the program's handling.
  gModo = Nenhum;
  Instala(SIG_DFL);
}

void RetomaSinaisTermino() {
  if (gModo.load() != Nenhum) Instala(AoSinalTermino);
}

bool ParaNoSinalTermino() {
  if (!AbreCanal()) return false;
  gModo = Parar;
  Instala(AoSinalTermino);
  return true;
}

bool ParadaPorSinal() { return gParada.load(); }

bool ReleituraPedida() { return gReleitura.exchange(false); }

void EsperaSinal(int milissegundos) {
  if (gCanal[0] < 0) return;
  pollfd espera{gCanal[0], POLLIN, 0};
  if (poll(&espera, 1, milissegundos) > 0) {
    char bytes[64];
    while (read(gCanal[0], bytes, sizeof bytes) > 0) {
    }
  }
}

#else
#include <QThread>

// Windows sends no SIGTERM to a window: the close of the session reaches it
// as a close event. Ctrl+C on the command line keeps the default, which ends
// the process.
void SaiNoSinalTermino() {}
TAvisoTermino::TAvisoTermino(QObject* pai) : QObject(pai) {}
TAvisoTermino::~TAvisoTermino() = default;
void RetomaSinaisTermino() {}
bool ParaNoSinalTermino() { return false; }
bool ParadaPorSinal() { return false; }
bool ReleituraPedida() { return false; }
void EsperaSinal(int milissegundos) { QThread::msleep(static_cast<unsigned long>(milissegundos)); }
#endif
