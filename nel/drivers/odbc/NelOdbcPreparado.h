#pragma once
// A statement prepared once on an ODBC connection and run again with new
// values, bound with SQLBindParameter for every run.
#include <sql.h>

#include <memory>

#include "NelDriver.h"

class TNelOdbcConexao;

// Takes the prepared statement handle, which the command frees.
std::unique_ptr<TNelComandoPreparado> NovoComandoOdbc(TNelOdbcConexao& conexao, SQLHSTMT comando,
                                                      const QString& driverId, const QString& sql);

// Refuses a prepared statement that returns no rows, before it runs.
void ExigeResultado(SQLHSTMT comando);
// After SQLExecute: the rows to destino, else the rows changed (-1 when the
// server does not say).
qint64 ResultadoOdbc(SQLHSTMT comando, SQLRETURN execucao, const QString& driverId, const QString& sql,
                     TNelDestinoLinhas* destino);
