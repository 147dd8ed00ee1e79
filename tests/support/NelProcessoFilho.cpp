/*
 * Reads the port a child process announces, and ties a child's life to that of its parent.
 */
#include "NelProcessoFilho.h"

#include <QDeadlineTimer>

int EsperaPorta(QProcess& processo, int segundos) {
  QDeadlineTimer prazo(segundos * 1000);
  QByteArray saida;
  while (!prazo.hasExpired() && processo.state() != QProcess::NotRunning) {
    processo.waitForReadyRead(200);
    saida += processo.readAllStandardOutput();
    const qsizetype i = saida.indexOf("PORTA ");
    // Waits for the line's end: "PORTA 54" may arrive before "321", and would pass for port 54.
    if (i >= 0 && saida.indexOf('\n', i) > i) return saida.mid(i + 6, saida.indexOf('\n', i) - i - 6).trimmed().toInt();
  }
  return 0;
}

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>

void TerminaComOTeste(QProcess& processo) {
  // Takes effect only if set before the process starts.
  processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
#else
// Elsewhere the test's own clean-up is all there is.
void TerminaComOTeste(QProcess&) {}
#endif
