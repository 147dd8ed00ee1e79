#pragma once
// Statement time limits. Firebird 3 has no statement time-out of its own, and
// ODBC's is in whole seconds: a watchdog thread cancels the running statement
// when its limit passes, and the layer reports the cancellation as an expired time-out.
#include <QString>

#include "NelDriver.h"

// The platform's value for "no limit".
constexpr quint32 CSemLimite = 0xFFFFFFFFu;

// The limits that TempoLimite applies, in milliseconds. Tests shorten them.
struct TNelLimitesExecucao {
  quint32 Firebird = 60000;
  quint32 Outros = 30000;
};
TNelLimitesExecucao& LimitesExecucao();

// Guards one statement: while it lives, the statement on conexao is cancelled
// once limiteMs have passed. CSemLimite or 0 guards nothing.
class TNelGuardaTempo {
 public:
  TNelGuardaTempo(TNelConexaoDriver* conexao, quint32 limiteMs);
  ~TNelGuardaTempo();
  TNelGuardaTempo(const TNelGuardaTempo&) = delete;
  TNelGuardaTempo& operator=(const TNelGuardaTempo&) = delete;
  // Whether the watchdog cancelled the statement.
  bool Expirou() const;

 private:
  quint64 FId = 0;
};

// The message of a statement stopped by its time limit, on driver ("FB", "PG"...).
QString MensagemTempoEsgotado(quint32 limiteMs, const QString& driver);
