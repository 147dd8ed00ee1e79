#pragma once
// "--formato txt|html|xml|doc|xlsx|pdf|pdf-paisagem --saida FILE" of the
// commands that list a record set (pier8 consultar, sql -e): the list goes
// into a file through the grid's own export code instead of standard output.
#include <QString>
#include <QStringList>
#include <optional>

#include "NelExportacao.h"

class TNelRecordSet;

struct TSaidaComando {
  std::optional<TNelFormatoExp> Formato;  // one of the grid's file exports
  std::optional<bool> PdfPaisagem;        // the PDF report, portrait (false) or landscape
  QString Arquivo;
  // Unset: the text on standard output.
  bool EmArquivo() const { return Formato || PdfPaisagem; }
};

// Takes the two options out of args; a bad format or one option without the
// other raises the usage message.
TSaidaComando RetiraOpcoesSaida(QStringList& args);
// Whether the command line asks for a PDF (which needs a GUI application object).
bool PedePDF(const QStringList& args);
// Prints the record set as the text export writes it, or exports it as the
// grid would (the file name rule, the whole file or none, the messages on
// standard error). 0 on success, 1 when the export failed.
int EntregaRecordSet(TNelRecordSet& dados, const TSaidaComando& saida);
