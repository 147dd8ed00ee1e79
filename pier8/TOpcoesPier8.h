#pragma once
// The options of "nel-edi pier8 consultar|transmitir": the page's filters
// given on the command line.
#include <QString>
#include <QStringList>

#include "TPier8Consulta.h"

struct TOpcoesPier8 {
  QString Acao;     // "consultar" or "transmitir"
  QString Empresa;  // EMP_PAT, as if picked in the company list; empty = "_001" tables
  TFiltroPier8 Filtro;
  bool Continuar = false;  // the answer to "Deseja Continuar?"
};

// Reads the arguments after "pier8"; raises ENelErro with a usage message
// when an option or its value is not understood.
TOpcoesPier8 LeOpcoesPier8(const QStringList& args);
extern const char* const kUsoPier8;
