#pragma once
// The window's dialogs: every message box and question shown with QMessageBox.
#include "NelDialogos.h"

class TNelDialogosJanela : public TNelDialogos {
 public:
  int Mostra(const TNelPedidoDialogo& pedido) override;
};
