#include "Pier8Servidores.h"

#include <QDeadlineTimer>

#include "NelTestSupport.h"

namespace {
// Reads the child's standard output until "PORTA <n>" appears; 0 when it does not.
int EsperaPorta(QProcess& processo, int segundos) {
  QDeadlineTimer prazo(segundos * 1000);
  QByteArray saida;
  while (!prazo.hasExpired() && processo.state() != QProcess::NotRunning) {
    processo.waitForReadyRead(200);
    saida += processo.readAllStandardOutput();
    const qsizetype i = saida.indexOf("PORTA ");
    if (i >= 0 && saida.indexOf('\n', i) > i) return saida.mid(i + 6, saida.indexOf('\n', i) - i - 6).trimmed().toInt();
  }
  return 0;
}
}  // namespace

TServidorEco::TServidorEco() {
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  FProcesso.start(QStringLiteral("python3"), {PastaFontes() + QStringLiteral("/tests/pier8/servidor_https.py"),
                                              QStringLiteral("--pasta"), FPasta.path()});
  FPorta = EsperaPorta(FProcesso, 60);
}

TServidorEco::~TServidorEco() {
  FProcesso.kill();
  FProcesso.waitForFinished(5000);
}
