#pragma once
// The outcome of a whole "Transmitir" in one line for the operator:
// "12 enviados, 1 recusado, 0 com falha".
#include <QList>
#include <QString>

#include "untPier8Transmissao.h"

struct TResumoPier8 {
  int Enviados = 0;   // accepted, status written in the ERP
  int Recusados = 0;  // the service answered with another status
  int ComFalha = 0;   // no answer, an unreadable one, or accepted with the status unwritten
  int Ignorados = 0;  // ticked but with nothing to send, or left to another run

  // Whether an order of the run failed (the same rule as the command's exit status).
  bool Falhou() const { return Recusados > 0 || ComFalha > 0; }
  // The line; the ignored ones are named only when there are some.
  QString Texto() const;
};

TResumoPier8 ResumeEnvios(const QList<TEnvioPier8>& envios);
