#pragma once
// What every unattended run of the window's flows sets up and undoes: the
// dialogs answered from a script and echoed to standard error, and the data
// module with the one connection (DMEDI) for the length of the run.
#include <memory>

#include "NelDialogos.h"
#include "untDMEDI.h"

class TSessaoComando {
 public:
  TSessaoComando() : Dialogos(std::make_shared<TNelDialogosRoteiro>()) {
    Dialogos->Eco = true;
    DefineDialogos(Dialogos);
    DMEDI = &Dados;
  }
  ~TSessaoComando() {
    DMEDI = nullptr;
    DefineDialogos(nullptr);
  }
  TSessaoComando(const TSessaoComando&) = delete;
  TSessaoComando& operator=(const TSessaoComando&) = delete;

  std::shared_ptr<TNelDialogosRoteiro> Dialogos;
  TDMEDI Dados;
};
