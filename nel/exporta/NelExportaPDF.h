#pragma once
// The grid as a paginated PDF report: on every page a header (company logo
// and name when known, the screen's title, the column captions, the date,
// "Pág.: n") and a footer (a rule and the banner); the rows below, every
// grid column (hidden ones too) at its width. Coordinates are the page's
// device units at 96 dots per inch (A4 portrait: 794 x 1123).
#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

#include "NelExportaProgresso.h"

class TNelRecordSet;

struct TNelColunaPDF {
  QString Campo;
  QString Titulo;
  int Largura = 64;
};

struct TNelRelatorioPDF {
  QList<TNelColunaPDF> Colunas;
  QFont Fonte;      // the grid's font: F is its point size
  QString Titulo;   // caption of the screen that owns the grid
  QString Empresa;  // company name, empty without a company record
  QByteArray Logo;  // the company's picture (any format QImage reads)
  QString Rodape;   // the banner of the footer
  QDate Hoje = QDate::currentDate();
  bool Paisagem = false;
};

// Writes the whole report under caminho or nothing; raises on failure.
void EscrevePDF(TNelRecordSet& dados, const TNelRelatorioPDF& relatorio, const QString& caminho,
                const TNelProgresso& progresso = {});
