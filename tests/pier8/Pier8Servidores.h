#pragma once
// Servers on loopback for the Pier8 tests, run as child processes of the test.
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
