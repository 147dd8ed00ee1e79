/*
 * Runs the Python simulator as a child process over a temporary folder: the constructor starts it
 * and waits for its port, and the destructor stops it.
 */
#include "SimuladorArmazem.h"

#include <QDir>
#include <QProcessEnvironment>

#include "NelProcessoFilho.h"
#include "NelTestSupport.h"

TSimuladorArmazem::TSimuladorArmazem(const QString& usuario, const QString& senha, const QStringList& opcoes) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // Goes through the environment to stay out of the command line, which process listings show.
  ambiente.insert(QStringLiteral("ARMAZEM_SIM_SENHA"), senha);
  FProcesso.setProcessEnvironment(ambiente);
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  TerminaComOTeste(FProcesso);
  FProcesso.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{PastaFontes() + QStringLiteral("/tools/armazem-sim/armazem_sim.py"),
                              QStringLiteral("--raiz"), FRaiz.path(), QStringLiteral("--usuario"), usuario} +
                      opcoes);
  Porta = EsperaPorta(FProcesso, 60);
}

TSimuladorArmazem::~TSimuladorArmazem() {
  FProcesso.kill();
  // The process has to be gone before the member FRaiz is destroyed and removes the folder it
  // serves.
  FProcesso.waitForFinished(5000);
}

QStringList TSimuladorArmazem::Arquivos(const QString& pasta) const {
  return QDir(FRaiz.filePath(pasta)).entryList(QDir::Files, QDir::Name);
}
