/*
 * Runs the Python servers of the Pier8 tests as child processes and stops them with the objects
 * that started them. Each constructor waits until its server has announced itself, so a test
 * should ask Pronto before using the addresses. The simulator is then steered and observed through
 * files only: rules go in by the control file, requests come back from the record folder.
 */
#include "Pier8Servidores.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include "NelProcessoFilho.h"
#include "NelTestSupport.h"

TServidorEco::TServidorEco() {
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  TerminaComOTeste(FProcesso);
  FProcesso.start(QStringLiteral("python3"), {PastaFontes() + QStringLiteral("/tests/pier8/servidor_https.py"),
                                              QStringLiteral("--pasta"), FPasta.path()});
  FPorta = EsperaPorta(FProcesso, 60);
}

TServidorEco::~TServidorEco() {
  FProcesso.kill();
  FProcesso.waitForFinished(5000);
}

namespace {
QString PastaCertificados() {
  // Static, so every simulator of the run gets the same folder, which is removed at program exit.
  static QTemporaryDir pasta;
  return pasta.path();
}
}  // namespace

TSimuladorPier8::TSimuladorPier8(const QStringList& opcoes) {
  FProcesso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  TerminaComOTeste(FProcesso);
  FProcesso.start(
      QStringLiteral("/usr/bin/python3"),
      QStringList{PastaFontes() + QStringLiteral("/tools/pier8-sim/pier8_sim.py"), QStringLiteral("--certificados"),
                  PastaCertificados(), QStringLiteral("--registro"), FPasta.filePath(QStringLiteral("registro")),
                  QStringLiteral("--controle"), FPasta.filePath(QStringLiteral("controle.json"))} +
          opcoes);
  QDeadlineTimer prazo(60000);
  QByteArray saida;
  // Waits in short steps so that a dead process or the 60-second limit is noticed soon.
  // "Registro=" is the last line awaited, but it may arrive with half its path; the second loop
  // therefore reads on to the line end.
  while (!prazo.hasExpired() && FProcesso.state() != QProcess::NotRunning && !saida.contains("Registro=")) {
    FProcesso.waitForReadyRead(200);
    saida += FProcesso.readAllStandardOutput();
  }
  while (!saida.endsWith('\n') && FProcesso.waitForReadyRead(2000)) saida += FProcesso.readAllStandardOutput();
  // The numbers are the lengths of the prefixes: "URL=" has 4 characters, "CertificadoCA=" 14 and
  // "Registro=" 9. If no URL line came, URL stays empty and Pronto is false.
  for (const QByteArray& linha : saida.split('\n')) {
    const QString texto = QString::fromUtf8(linha.trimmed());
    if (texto.startsWith(QStringLiteral("URL="))) URL = texto.mid(4);
    if (texto.startsWith(QStringLiteral("CertificadoCA="))) CertificadoCA = texto.mid(14);
    if (texto.startsWith(QStringLiteral("Registro="))) Registro = texto.mid(9);
  }
}

TSimuladorPier8::~TSimuladorPier8() {
  // Asks the simulator to end first and kills it only if it is still running after five seconds.
  FProcesso.terminate();
  if (!FProcesso.waitForFinished(5000)) {
    FProcesso.kill();
    FProcesso.waitForFinished(5000);
  }
}

void TSimuladorPier8::DefineRegras(const QByteArray& json) const {
  // Written under another name and then renamed, so the simulator never reads half a file. The old
  // file must be removed first, because QFile::rename does not overwrite.
  QFile f(FPasta.filePath(QStringLiteral("controle.json.tmp")));
  if (f.open(QIODevice::WriteOnly)) f.write(json);
  f.close();
  QFile::remove(FPasta.filePath(QStringLiteral("controle.json")));
  f.rename(FPasta.filePath(QStringLiteral("controle.json")));
}

QList<QJsonObject> TSimuladorPier8::Requisicoes() const {
  QList<QJsonObject> lista;
  QFile f(Registro + QStringLiteral("/requisicoes.jsonl"));
  // No file yet means no requests, so the list is empty.
  if (!f.open(QIODevice::ReadOnly)) return lista;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (!linha.trimmed().isEmpty()) lista << QJsonDocument::fromJson(linha).object();
  return lista;
}

QByteArray TSimuladorPier8::Corpo(const QJsonObject& requisicao) const {
  QString nome = requisicao.value(QStringLiteral("arquivo")).toString();
  // The body lies beside the request under the same name: "0001.http" has its body in "0001.body".
  nome.replace(QStringLiteral(".http"), QStringLiteral(".body"));
  QFile f(Registro + QLatin1Char('/') + nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString CaDesconhecida() {
  // Static, so openssl runs only on the first call and later calls return the same certificate.
  static QTemporaryDir pasta;
  const QString ca = pasta.filePath(QStringLiteral("desconhecida.pem"));
  if (!QFile::exists(ca))
    QProcess::execute(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       pasta.filePath("desconhecida.key"), "-out", ca, "-days", "2", "-subj", "/CN=CA desconhecida"});
  return ca;
}
