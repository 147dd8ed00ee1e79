#pragma once
// Section [Agenda] of EDI.ini: what the unattended service runs and when.
#include <QString>
#include <QTime>

struct TAgendaServico {
  // Minutes between the starts of two cycles; a decimal with "." (0.1: six
  // seconds) for a short trial run.
  double IntervaloMinutos = 15;
  int Dias = 30;  // how far back a cycle looks
  bool Pier8 = false;
  bool Armazem = false;
  // Janela: the hours a cycle may start in (De == Ate: any time). A window
  // whose end comes before its start runs over midnight.
  QTime JanelaDe, JanelaAte;

  qint64 IntervaloMs() const { return static_cast<qint64>(IntervaloMinutos * 60000.0 + 0.5); }
  bool DentroDaJanela(const QTime& hora) const;
};

// Reads [Agenda] of the INI file. Raises ENelErro naming the key and the
// value when one is missing or cannot be used; the service does not start.
TAgendaServico LeAgenda(const QString& caminhoIni);
