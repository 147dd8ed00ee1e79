/*
 * Wraps the engine's FTP client factory for this object's lifetime, then restores the earlier one.
 */
#include "TEsperaFtp.h"

#include "TClienteFtpEmFundo.h"
#include "untCorpEM.h"

TEsperaFtp::TEsperaFtp(QWidget* janela, TCorpEM& motor, std::initializer_list<QWidget*> congelados)
    : FOcupada(janela, congelados), FMotor(motor), FNovoClienteAnterior(motor.NovoClienteFtpDefinido()) {
  // The lambda holds the earlier factory itself; asking the engine for its current one would
  // recurse.
  FMotor.DefineNovoClienteFtp([anterior = FNovoClienteAnterior] { return ClienteFtpEmFundo(anterior()); });
}

TEsperaFtp::~TEsperaFtp() { FMotor.DefineNovoClienteFtp(FNovoClienteAnterior); }
