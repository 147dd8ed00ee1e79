#pragma once
// "--formato txt|html|xml|xlsx --saida FILE" of the commands that list a
// record set (pier8 consultar, sql -e): the list goes into a file through
// the grid's own export code instead of standard output.
#include <QString>
#include <QStringList>
#include <optional>

#include "NelExportacao.h"

class TNelRecordSet;

struct TSaidaComando {
  std::optional<TNelFormatoExp> Formato;  // unset: the text on standard output
  QString Arquivo;
};

// Takes the two options out of args; a bad format or one option without the
// other raises the usage message.
TSaidaComando RetiraOpcoesSaida(QStringList& args);
// Prints the record set as the text export writes it, or exports it as the
// grid would (the file name rule, the whole file or none, the messages on
// standard error). 0 on success, 1 when the export failed.
int EntregaRecordSet(TNelRecordSet& dados, const TSaidaComando& saida);
