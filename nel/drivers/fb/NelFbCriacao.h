#pragma once
// Creation of a new, empty Firebird database: WIN1252, dialect 3, 4096-byte
// pages. Used by the demo ERP, the tests and the benchmarks.
#include <QString>

// textoConexao as TextoConexaoFb builds it (a file path for the embedded
// engine). Raises ENelErroDriver with the server's message on failure.
void CriaBancoFb(const QString& textoConexao, const QString& usuario, const QString& senha);
