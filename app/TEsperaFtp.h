#pragma once
// A run with FTP work (a send, a "Consultar" that reads the operator's return
// files) as the window runs it: each FTP step runs on a worker thread while the
// window stays busy (TJanelaOcupada: painting, no input, the listed grids
// frozen).
#include <functional>
#include <initializer_list>
#include <memory>

#include "NelJanelaOcupada.h"

class QWidget;
class IClienteFtp;
class TCorpEM;

class TEsperaFtp {
 public:
  TEsperaFtp(QWidget* janela, TCorpEM& motor, std::initializer_list<QWidget*> congelados = {});
  ~TEsperaFtp();
  // Whether a run is working now (a handler started meanwhile does nothing).
  static bool EmAndamento() { return TJanelaOcupada::EmAndamento(); }

 private:
  TJanelaOcupada FOcupada;
  TCorpEM& FMotor;
  std::function<std::unique_ptr<IClienteFtp>()> FNovoClienteAnterior;
};
