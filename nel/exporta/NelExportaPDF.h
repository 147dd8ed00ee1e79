#pragma once
// The grid as a paginated PDF report: on every page a header (company logo
// and name when known, the screen's title, the column captions, the date,
// "Pág.: n") and a footer (a rule and the banner); the rows below, the
// columns given (the ones the operator sees, in the grid's order) at their
// widths. Coordinates are the page's device units at 96 dots per inch
// (A4 portrait: 794 x 1123).
//
// No column is ever left out. When the columns are wider than the page, the
// report is first scaled down (never below 7 points for the rows); what still
// does not fit continues on following pages: each such page starts with the
// key column, so its rows can be told apart, and says which columns it holds.
#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

#include "NelProgresso.h"

class TNelRecordSet;

struct TNelColunaPDF {
  QString Campo;
  QString Titulo;
  int Largura = 64;
};

struct TNelRelatorioPDF {
  QList<TNelColunaPDF> Colunas;
  int Chave = 0;    // the column that names a row, first on every page of a split report
  QFont Fonte;      // the grid's font: F is its point size
  QString Titulo;   // caption of the screen that owns the grid
  QString Empresa;  // company name, empty without a company record
  QByteArray Logo;  // the company's picture (any format QImage reads)
  QString Rodape;   // the banner of the footer
  QDate Hoje = QDate::currentDate();
  bool Paisagem = false;
};

// One page's share of the columns: indexes into TNelRelatorioPDF::Colunas.
struct TFaixaPDF {
  QList<int> Colunas;
  QString Legenda;  // "Colunas 7 a 12 de 12"; empty when one page holds them all
};

// How the columns share the page width `largura` (the page less its margins):
// the scale the report is drawn at (at most 1) and the pages a row is spread over.
struct TDistribuicaoPDF {
  double Escala = 1;
  QList<int> Larguras;  // each column's width at that scale, at most the page's
  QList<TFaixaPDF> Faixas;
};
TDistribuicaoPDF DistribuiColunas(const TNelRelatorioPDF& relatorio, int largura);

// Writes the whole report under caminho or nothing; raises on failure.
void EscrevePDF(TNelRecordSet& dados, const TNelRelatorioPDF& relatorio, const QString& caminho,
                INelProgresso* progresso = nullptr);
