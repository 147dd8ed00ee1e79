#pragma once
// SIGTERM and SIGINT (kill, Ctrl+C, the end of the desktop session) ask the
// program to close. The Firebird client takes both over at its first call:
// its handler shuts every attachment down and leaves the process running
// without its database. The program installs its own handling before that,
// and takes the signals back after every attach (RetomaSinaisTermino).
// Where the system has no such signals, nothing is installed and no request
// is ever told.
#include <QObject>

class QSocketNotifier;

// The command line: the signal ends the process at once with exit status 1,
// with what kill -9 leaves (nothing is written after it, so nothing is marked
// that was not done).
void SaiNoSinalTermino();

// The window: while it exists, the signal is told on the event loop of the
// thread that made it (Pedido), never inside the signal handler.
class TAvisoTermino : public QObject {
  Q_OBJECT
 public:
  explicit TAvisoTermino(QObject* pai = nullptr);
  ~TAvisoTermino() override;

 signals:
  void Pedido();

 private:
  QSocketNotifier* FNotificador = nullptr;
};

// Installs again the handling chosen above, if any: call after a call of a
// library that may have installed handlers of its own.
void RetomaSinaisTermino();

// The unattended service: SIGTERM and SIGINT ask the running job to stop at
// its next safe point (ParadaPorSinal, which every job's ParadaPedida also
// answers) and wake EsperaSinal; SIGHUP asks for the settings to be read
// again (ReleituraPedida). The handler only stores a flag and writes one byte
// to a pipe. False where the system has no such signals.
bool ParaNoSinalTermino();
bool ParadaPorSinal();
// True once after each SIGHUP.
bool ReleituraPedida();
// Sleeps up to `milissegundos`, less when a signal arrives meanwhile.
void EsperaSinal(int milissegundos);
