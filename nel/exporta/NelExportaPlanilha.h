#pragma once
// The record set as an .xlsx sheet through libxlsxwriter: the given columns
// (a grid's visible ones, in grid order), row 1 their captions, row r + 1 the
// r-th record; dates as date cells shown "dd/mm/aaaa", string fields as text
// with the "@" format, numbers rounded to 5 decimals; widths fitted to the texts.
#include <QList>
#include <QString>

#include "NelProgresso.h"

class TNelRecordSet;

struct TNelColunaExp {
  QString Campo;   // field name
  QString Titulo;  // caption of the header cell
};

// Every field of the record set with its display label (a grid without columns of its own).
QList<TNelColunaExp> ColunasDosCampos(const TNelRecordSet& dados);

// The sheet is named after nomeFolha (without folder, first 31 characters).
// Writes the whole file under caminho or nothing; raises on failure.
void EscreveXLSX(TNelRecordSet& dados, const QList<TNelColunaExp>& colunas, const QString& caminho,
                 const QString& nomeFolha, INelProgresso* progresso = nullptr);
// The sheet name taken from a chosen file name.
QString NomeFolha(const QString& nomeArquivo);
