#pragma once
// Free-standing routines shared by the main window and the warehouse engine:
// the daily event log, the field lookup, the condition builder and numbers
// written with a decimal point.
#include <QString>
#include <QStringList>
#include <QVariant>

class TNelDatabase;

// Appends "time|title|kind|message|" to Log/NelEDI_YYMMDD.log in the home
// folder (ANSI, CR LF). Never raises: a log that cannot be written is skipped.
void RegistraLog(const QString& sMensagem, const QString& sTitulo, const QString& sTipo);
// Several lines of one title and kind with one opening of the file (a run
// that writes thousands of files logs each of them).
void RegistraLogs(const QStringList& mensagens, const QString& sTitulo, const QString& sTipo);
// The one line of a run that lost its database connection (title
// "ConexaoBanco", kind "E"): the top of the run writes it, nobody else.
void RegistraConexaoPerdida(const QString& sMensagem);
// How many lines of kind "E" this process has logged: a run that adds one
// reported an error (the command line's exit status).
int LinhasDeErroRegistradas();
// " 1=1 " followed by " and FIELD like VALUE" for each ";"-separated pair.
QString MontaFiltro(const QString& sCampos, const QString& sValores);
// The return field of the first row of table matching the fields (";"-
// separated, values already quoted as SQL literals) on the given connection:
// an empty text when no row matches, no value (invalid) when the field is
// NULL, a blob as its text, otherwise the field's value with its own type.
// Database errors reach the caller.
QVariant ConsultaCampo(TNelDatabase* base, const QString& sTabela, const QString& sCampos, const QString& sRetorno,
                       const QString& sValores);
// The same on DMEDI's connection (the window's).
QVariant ConsultaCampo(const QString& sTabela, const QString& sCampos, const QString& sRetorno,
                       const QString& sValores);
// Shortest general form of the number, with "." as the decimal separator.
QString FloatToStrPonto(double valor);
