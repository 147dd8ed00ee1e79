#pragma once
// The record set as a semicolon text, an HTML table and an XML document:
// every field in field order, whether or not a grid shows it, every visible
// row in the record set's order. The writers stream into a device; the
// frame (NelExportacao) names the file and saves it whole.
#include "NelProgresso.h"

class QIODevice;
class QString;
class TNelRecordSet;

// Header of display labels, then one line per record of display texts, each
// value followed by ";", no quoting, CR LF, ANSI code page.
void EscreveTXT(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso = nullptr);
// One table (border 1), display labels as header cells, ANSI code page.
void EscreveHTML(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso = nullptr);
// <DataSet><row><LABEL>text</LABEL>...</row>...</DataSet>, UTF-8. A display
// label that is no valid element name raises before anything is written.
void EscreveXML(TNelRecordSet& dados, QIODevice& saida, INelProgresso* progresso = nullptr);
bool NomeElementoXmlValido(const QString& nome);
