// nel-edi with no command: the data module, then the main window, then the
// message loop until the window closes.
#include <QApplication>
#include <memory>

#include "NelComandos.h"
#include "NelDialogosJanela.h"
#include "NelTraducaoQt.h"
#include "TFechaNoSinal.h"
#include "untDMEDI.h"
#include "untNelEDI.h"

int AbreJanela() {
  InstalaJanela();
  InstalaTraducaoQt();
  auto dados = std::make_unique<TDMEDI>();
  DMEDI = dados.get();
  int resultado = 1;
  {
    TfrmNelEDI janela;
    // Before the connection: a signal during the start-up closes the window
    // once its loop runs.
    new TFechaNoSinal(&janela);
    if (janela.FormCreate()) {
      janela.showMaximized();
      resultado = QApplication::exec();
    }
  }
  DMEDI = nullptr;
  DesinstalaJanela();
  return resultado;
}
