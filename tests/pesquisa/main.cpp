// The search tests drive real widgets: one QApplication for the binary, and
// a private settings folder so the ERP user name of the machine is never read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "NelDriversNativos.h"
#include "NelNumerosC.h"

int main(int argc, char** argv) {
  RegistraDriversNativos();
  QTemporaryDir configuracao;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TComNumerosC<QApplication> app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
