#pragma once
// The statement text of the standard search, kept apart from the form so the
// window, the command line and the tests build exactly the same lines. Every
// value written into SQL is a quoted literal with its single quotes doubled.
#include <QString>
#include <QStringList>

// Search kinds of the "Procurar" combo, in item order.
enum TTipoBusca : int { tbIniciando = 0, tbContendo = 1 };

// The LIKE pattern: "text%" for "Iniciando", "%text%" for "Contendo".
QString PadraoBusca(int iTipo, const QString& sTexto);

// "UPPER(column) LIKE 'pattern'", the condition of the search and the filter
// of the selection table in multi-selection mode.
QString CondicaoBusca(const QString& sColuna, int iTipo, const QString& sTexto);

// The parts of a UNION statement: the text between the occurrences of the
// keyword ("UNION" or "UNION ALL") and the rest after the last one.
QStringList SeparaUnion(const QString& sSQL, const QString& sPalavra);

// What ExecutaPesquisa needs to write its statement.
struct TDadosBusca {
  QStringList SQL;    // the search statement, without WHERE in the normal case
  QStringList Where;  // the Filtro lines of the button
  QString Coluna;     // the column searched (current item of CbChave)
  QString Texto;      // the text typed in the edit
  int Tipo = tbIniciando;
  QString Ordem;  // ORDER BY column; empty = none
};

// The lines of the search statement; empty when there is no statement.
QStringList MontaSqlBusca(const TDadosBusca& dados);

// The company suffix lookup of the search button in ARQLOCAL.
QString SqlSufixoEmpresa(const QString& sTabela);
// The suffix taken from an ARQLOCAL name: its last four characters ("_001").
QString SufixoDoArquivo(const QString& sArquivo);

// The lines of the rights check: rows come back when the user may add
// records through the registration form of that class.
QStringList SqlTemAcesso(const QString& sForm, const QString& sUsuario);

// The PESQUISA row of a table.
QString SqlPesquisa(const QString& sTabela);

// The values of the ticked rows ready to go between "IN ('" and "')":
// A and C give A','C; none gives an empty text.
QString JuntaSelecao(const QStringList& valores);

// The conditions of the drop-down search edit for what was typed: "-" counts
// as a blank, each word (blank-separated; two blanks give an empty word that
// matches every row) must occur in the column, in any case. Five lines per
// word, the first opened by sPrefixo, the others by "AND".
QStringList MontaCondicao(const QString& sPrefixo, const QString& sColuna, const QString& sTexto);
// Whether the statement has its own WHERE, so further conditions join with
// "AND". A WHERE inside parentheses (a sub-select) or a string literal is not
// the statement's own.
bool TemWhere(const QString& sSQL);
