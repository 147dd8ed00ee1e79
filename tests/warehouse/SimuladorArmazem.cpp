#include "SimuladorArmazem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>

#include "NelTestSupport.h"

TSimuladorArmazem::TSimuladorArmazem(const QString& usuario, const QString& senha, const QStringList& opcoes) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("ARMAZEM_SIM_SENHA"), senha);
  FProcesso.setProcessEnvironment(ambiente);
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  FProcesso.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{PastaFontes() + QStringLiteral("/tools/armazem-sim/armazem_sim.py"),
                              QStringLiteral("--raiz"), FRaiz.path(), QStringLiteral("--usuario"), usuario} +
                      opcoes);
  QDeadlineTimer prazo(60000);
  QByteArray saida;
  while (!prazo.hasExpired() && FProcesso.state() != QProcess::NotRunning) {
    FProcesso.waitForReadyRead(200);
    saida += FProcesso.readAllStandardOutput();
    const qsizetype i = saida.indexOf("PORTA ");
    if (i >= 0 && saida.indexOf('\n', i) > i) {
      Porta = saida.mid(i + 6, saida.indexOf('\n', i) - i - 6).trimmed().toInt();
      break;
    }
  }
}

TSimuladorArmazem::~TSimuladorArmazem() {
  FProcesso.kill();
  FProcesso.waitForFinished(5000);
}

QStringList TSimuladorArmazem::Arquivos(const QString& pasta) const {
  return QDir(FRaiz.filePath(pasta)).entryList(QDir::Files, QDir::Name);
}
