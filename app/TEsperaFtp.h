#pragma once
// A "Consultar" that reads the operator's return files as the window runs it
// today: the gathering walks the pages' record sets on the window's thread and
// each FTP step runs on a worker thread while the window stays busy
// (TJanelaOcupada: painting, no input, the listed grids frozen). Goes once the
// gatherings return record sets of their own and run as jobs (RodaNaTela),
// as "Enviar" does.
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
