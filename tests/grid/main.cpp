// The widget tests need one QApplication for the whole run. Failures that
// QAbstractItemModelTester reports as warnings are counted here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>

#include "NelAguarde.h"
#include "NelDialogosJanela.h"
#include "NelDriversNativos.h"
#include "NelNumerosC.h"
#include "NelTestSupport.h"

std::atomic<int> gFalhasModelo{0};

namespace {
QtMessageHandler gAnterior = nullptr;
void Mensagens(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
  if (msg.contains(QStringLiteral("FAIL!"))) ++gFalhasModelo;
  if (gAnterior && tipo != QtDebugMsg && !msg.contains(QStringLiteral("This plugin does not support")))
    gAnterior(tipo, ctx, msg);
}
}  // namespace

int main(int argc, char** argv) {
  RegistraDriversNativos();
  // A private settings folder: the ERP user name of the machine is never read.
  QTemporaryDir configuracao;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gAnterior = qInstallMessageHandler(Mensagens);
  TComNumerosC<QApplication> app(argc, argv);
  if (!LocaleDoAmbienteAtivo()) return 1;
  // The grid shows its busy cursor as the window does.
  DefineCursorAguarde(CursorAguardeJanela);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
