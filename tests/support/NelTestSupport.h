#pragma once
// Shared pieces of the test suites.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "NelDialogoArquivo.h"
#include "NelDialogos.h"

// A private home folder for one test: EDI.ini, Log/, Logs/ go there; the
// workstation settings, the clock and the dialogs are reset on both ends.
class TPastaTeste {
 public:
  TPastaTeste();
  ~TPastaTeste();
  QString Caminho(const QString& relativo = QString()) const;
  void EscreveArquivo(const QString& relativo, const QByteArray& conteudo) const;
  QByteArray LeArquivo(const QString& relativo) const;
  // The dialogs of the test: answers to give and the record of what was asked.
  TNelDialogosRoteiro& Dialogos() { return *FDialogos; }
  // The file dialogs of the test: paths to answer and the record of what was asked.
  TNelDialogoArquivoRoteiro& DialogoArquivo() { return *FDialogoArquivo; }

 private:
  QTemporaryDir FDir;
  std::shared_ptr<TNelDialogosRoteiro> FDialogos;
  std::shared_ptr<TNelDialogoArquivoRoteiro> FDialogoArquivo;
};

// The source tree (fixtures, tools) and the build tree, as CTest passes them.
QString PastaFontes();
QString PastaBuild();

// Whether the C library runs under the locale that LC_ALL asks for (after the
// application object took it from the environment). A run under a locale the
// machine lacks would quietly run under "C" and prove nothing.
bool LocaleDoAmbienteAtivo();
