#pragma once
// Servers on loopback for the Pier8 tests, run as child processes of the test.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// tests/pier8/servidor_https.py: an echo server for the transport with its own
// test authority (ca.pem) and an unrelated one (outra-ca.pem).
class TServidorEco {
 public:
  TServidorEco();
  ~TServidorEco();
  QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(FPorta); }
  QString Ca() const { return FPasta.filePath(QStringLiteral("ca.pem")); }
  QString OutraCa() const { return FPasta.filePath(QStringLiteral("outra-ca.pem")); }
  bool Pronto() const { return FPorta > 0; }

 private:
  QTemporaryDir FPasta;
  QProcess FProcesso;
  int FPorta = 0;
};

// tools/pier8-sim: the project's simulator of the Pier8 service, started with
// a record folder and a control file of its own; the test authority is shared
// by every simulator of the test run.
class TSimuladorPier8 {
 public:
  explicit TSimuladorPier8(const QStringList& opcoes = {});
  ~TSimuladorPier8();
  bool Pronto() const { return !URL.isEmpty(); }
  QString URL, CertificadoCA, Registro;

  // Rules per order number (the simulator's control file), e.g. {"2":"recusar"}.
  void DefineRegras(const QByteArray& json) const;
  // The requests received so far, in order (lines of requisicoes.jsonl).
  QList<QJsonObject> Requisicoes() const;
  // The body of a request, byte for byte.
  QByteArray Corpo(const QJsonObject& requisicao) const;

 private:
  QTemporaryDir FPasta;
  QProcess FProcesso;
};

// A certificate authority of its own (PEM) that vouches for no server.
QString CaDesconhecida();
