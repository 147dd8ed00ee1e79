#pragma once
// The window's dialogs: every message box and question shown with QMessageBox,
// the file dialogs with QFileDialog, the busy cursor as the screen's override
// cursor.
#include "NelDialogoArquivo.h"
#include "NelDialogos.h"

class TNelDialogosJanela : public TNelDialogos {
 public:
  int Mostra(const TNelPedidoDialogo& pedido) override;
};

class TNelDialogoArquivoJanela : public TNelDialogoArquivo {
 public:
  QString SalvarComo(const TNelPedidoArquivo& pedido) override;
  QString Abrir(const TNelPedidoArquivo& pedido) override;
};

// The screen's busy cursor, pushed on and popped off.
void CursorAguardeJanela(bool ligado);

// The internal name of the application's active window, "" when none is active.
QString NomeJanelaAtiva();

// Installs the three window seams above and the active window's name for the
// SQL log; DesinstalaJanela restores the scripts.
void InstalaJanela();
void DesinstalaJanela();
