#pragma once
// Access to the Firebird client library (object API): the master interface,
// status handling and the translation of the server's errors.
#include <firebird/Interface.h>

#include <QString>

#include "NelDriver.h"

namespace NelFb {

Firebird::IMaster* Master();
Firebird::IUtil* Util();
// The dispatcher for an attach or a create. SIGTERM and SIGINT stay the
// program's: the client library's own handlers, which it installs at that
// first call, would shut every attachment down while the window goes on. Call
// RetomaSinaisTermino after the attach.
Firebird::IProvider* Despachante();

// A status that raises ENelErroDriver when a call fails.
class TStatus {
 public:
  TStatus();
  ~TStatus();
  TStatus(const TStatus&) = delete;
  TStatus& operator=(const TStatus&) = delete;
  Firebird::CheckStatusWrapper* P() { return &FWrapper; }
  // Raises when the last call left an error.
  void Verifica();
  bool TemErro() const;
  void Limpa() { FWrapper.init(); }

 private:
  Firebird::IStatus* FStatus;
  Firebird::CheckStatusWrapper FWrapper;
};

// The server's message for a status vector and the error it stands for.
ENelErroDriver ErroDoStatus(Firebird::IStatus* status);

}  // namespace NelFb
