#pragma once
// Changes some settings of an engine that read EDI.ini (a simulator's port, a
// short time limit), through the engine's one seam for them.
#include "untCorpEM.h"

template <class F>
void MudaConfig(TCorpEM& motor, F muda) {
  TConfigArmazem config = motor.Config();
  muda(config);
  motor.DefineConfig(config);
}
