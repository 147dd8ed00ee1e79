#pragma once
// A semicolon text read back into an in-memory record set: line 1 names the
// fields, each further line one record; "*13*" inside a value stands for a
// line break. Files with a byte-order mark are read in its encoding, the
// others in the ANSI code page.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "NelExportacao.h"

class TNelRecordSet;

// The lines of a file's content (CR LF, LF or CR; no empty line after the last break).
QStringList LinhasDoTexto(const QByteArray& conteudo);
// The text before each ";", then what follows the last ";" when not empty.
QStringList DivideValores(const QString& linha);
// Appends one record per data line; fields named nowhere in line 1 are left alone.
void ImportaLinhas(TNelRecordSet& dados, const QStringList& linhas);

// The grid's import: the open dialog, the question whether to clear a
// record set that holds records, then the lines. A failure restores the
// record set as it was before and raises, naming the line.
void ImportaTXT(TNelRecordSet* dados, TNelArquivoExp& dialogo);
