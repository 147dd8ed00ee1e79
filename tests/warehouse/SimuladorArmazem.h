#pragma once
// The warehouse-operator simulator of tools/armazem-sim, started for one test
// with its own root folder and a free port.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class TSimuladorArmazem {
 public:
  TSimuladorArmazem(const QString& usuario, const QString& senha, const QStringList& opcoes = {});
  ~TSimuladorArmazem();
  int Porta = 0;
  // The files of a folder of the server, by name.
  QStringList Arquivos(const QString& pasta) const;
  QString Raiz() const { return FRaiz.path(); }

 private:
  QTemporaryDir FRaiz;
  QProcess FProcesso;
};
