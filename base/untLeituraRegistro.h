#pragma once
// Reading the daily event logs back (the viewer "Registro"): the files
// Log/NelEDI_YYMMDD.log of the home folder as RegistraLog writes them
// (ANSI, CR LF, "time|title|kind|message|"), newest line first, and the
// filters the operator narrows them with. The files are only read: a run
// writing them meanwhile goes on undisturbed.
#include <QDateTime>
#include <QList>
#include <QString>

// A place in the logs: the day's file and a byte offset in it. A run's lines
// are those between the mark taken before it and the one taken after it,
// whatever else the same seconds hold.
struct TMarcaRegistro {
  QDate Dia;
  qint64 Posicao = 0;
  bool Valida() const { return Dia.isValid(); }
  bool operator<=(const TMarcaRegistro& o) const { return Dia < o.Dia || (Dia == o.Dia && Posicao <= o.Posicao); }
};

struct TLinhaRegistro {
  QDateTime Momento;     // the file's day with the line's time
  TMarcaRegistro Marca;  // where the line starts
  QString Titulo;
  QString Tipo;  // "I" or "E"
  QString Mensagem;
};

struct TFiltroRegistro {
  QDateTime De;          // from (invalid: no bound), to the second
  QDateTime Ate;         // up to and including (invalid: no bound)
  QString Tipo;          // "I", "E", or empty for both
  QString Titulo;        // the whole title, case aside; empty for any
  QString Texto;         // a part of the title or the message, case aside
  QString Pedido;        // an order number: lines naming it, in any partner's words
  TMarcaRegistro Desde;  // lines from this mark on (invalid: no bound)
  TMarcaRegistro Antes;  // lines before this mark (invalid: no bound)
};

// The lines of the logs in `pasta` whose day lies within [de, ate] (an
// invalid date leaves that side open), newest first; lines of one second
// keep the reverse of their order in the file. A line that does not have
// the layout is shown whole as a message of no title.
QList<TLinhaRegistro> LeRegistro(const QString& pasta, const QDate& de = {}, const QDate& ate = {});
QList<TLinhaRegistro> FiltraRegistro(const QList<TLinhaRegistro>& linhas, const TFiltroRegistro& filtro);
// The home folder's Log folder.
QString PastaRegistro();
// The end of today's log in `pasta` now (the clock's day; offset 0 when the
// file does not exist yet).
TMarcaRegistro MarcaRegistro(const QString& pasta = PastaRegistro());
