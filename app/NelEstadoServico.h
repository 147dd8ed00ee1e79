#pragma once
// What the unattended service leaves in the home folder for "nel-edi estado":
// the last cycle's start, end and outcome, and per partner the end of the
// last cycle whose steps of that partner ran without error.
#include <QDateTime>
#include <QString>

#include "NelAgenda.h"
#include "NelCicloServico.h"

void RegistraCiclo(const TResumoCiclo& resumo, const TAgendaServico& agenda);

struct TUltimoCiclo {
  QDateTime Inicio, Fim;  // invalid: never ran
  QString Resultado;      // ok, com erros, interrompido
};
TUltimoCiclo UltimoCiclo();
// The end of the last cycle whose steps of the partner ran without error (invalid: none).
QDateTime UltimoPassoBom(const QString& parceiro);

// How long after a cycle's start the next one is overdue: twice the interval
// plus the time limits of a Pier8 request and of an FTP transfer.
qint64 FolgaSegundos(const TAgendaServico& agenda, const QString& caminhoIni);
