// The main of a test program whose code runs as nel-edi runs it: under the
// application object the program makes, which takes the C library's locale
// from the environment, so the program's pt_BR run meets what an office's
// process meets.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "NelDriversNativos.h"
#include "NelNumerosC.h"
#include "NelTestSupport.h"

int main(int argc, char** argv) {
  RegistraDriversNativos();
  TComNumerosC<QCoreApplication> app(argc, argv);
  if (!LocaleDoAmbienteAtivo()) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
