#pragma once
// The diagnostics of a failed ODBC call, raised as ENelErroDriver with the
// server's text and the cause the layer treats specially.
#include <QString>

#include "NelDriver.h"
#include "NelOdbcApi.h"

// Throws when retorno is an error; SQL_SUCCESS_WITH_INFO passes.
void VerificaOdbc(SQLRETURN retorno, SQLSMALLINT tipo, SQLHANDLE handle);
[[noreturn]] void FalhaOdbc(SQLSMALLINT tipo, SQLHANDLE handle);

// The diagnostics of a handle: its first SQLSTATE, the native code of the
// first record and the texts of every record, one per line.
struct TDiagnosticoOdbc {
  QString Estado;
  long Nativo = 0;
  QString Texto;
};
TDiagnosticoOdbc LeDiagnostico(SQLSMALLINT tipo, SQLHANDLE handle);

// How the layer reads a failure, from its SQLSTATE and native code.
TNelCausaErro CausaOdbc(const TDiagnosticoOdbc& d);
