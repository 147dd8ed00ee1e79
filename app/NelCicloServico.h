#pragma once
// One cycle of the unattended service: the Pier8 transmission of the orders
// not yet sent, then the warehouse files generated, sent and the operator's
// return files read, each step as the command line runs it. An outage (ERP,
// FTP, Pier8) is logged and ends the cycle; the next cycle tries again.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "NelAgenda.h"

struct TResumoCiclo {
  QDateTime Inicio, Fim;
  int PedidosEnviados = 0, PedidosRecusados = 0, PedidosFalhos = 0;
  int ArquivosGerados = 0, ArquivosEnviados = 0, ArquivosLidos = 0;
  int MovimentosLancados = 0;
  QStringList Retidos;  // orders held back by the partner-file check
  bool Erros = false;   // a step logged an error or failed
  bool Interrompido = false;
  bool Pier8Ok = false, ArmazemOk = false;  // the partner's steps ran to their end without error

  // "ok", "com erros" or "interrompido".
  QString Resultado() const;
  // The cycle's one line for standard output and the daily log.
  QString Linha() const;
};

TResumoCiclo ExecutaCiclo(const TAgendaServico& agenda);
