#pragma once
// Reading an ODBC result into the layer's receiver: columns described with
// the layer's data types, values delivered typed. Short columns are bound in
// blocks of rows; a result with a long column (text, bytea, LOB) is read row
// by row with SQLGetData.
#include "NelDriver.h"
#include "NelOdbcApi.h"

// The layer's type of a column the ODBC driver describes. driverId tells
// Oracle's DATE (a time stamp without fraction: dtDateTime) from a time stamp.
TNelTipoDado TipoDadoOdbc(SQLSMALLINT tipoSql, SQLULEN tamanho, SQLSMALLINT digitos, const QString& driverId);

// Delivers every row of the executed statement to destino.
// sql: the statement as run; on PostgreSQL the column names are given as
// Firebird gives them for it (NomeColunaComoFirebird).
void LeResultadoOdbc(SQLHSTMT comando, const QString& driverId, const QString& sql, TNelDestinoLinhas* destino);
