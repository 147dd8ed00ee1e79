#pragma once
// Free-standing routines shared by the main window and the warehouse engine:
// the daily event log, the busy cursor, the condition builder and numbers
// written with a decimal point.
#include <QString>

// Appends "time|title|kind|message|" to Log/NelEDI_YYMMDD.log in the home
// folder (ANSI, CR LF). Never raises: a log that cannot be written is skipped.
void RegistraLog(const QString& sMensagem, const QString& sTitulo, const QString& sTipo);
// The database-wait cursor on or off. Does not nest: off always restores the arrow.
void CursorAguarde(bool bLigado);
// " 1=1 " followed by " and FIELD like VALUE" for each ";"-separated pair.
QString MontaFiltro(const QString& sCampos, const QString& sValores);
// Shortest general form of the number, with "." as the decimal separator.
QString FloatToStrPonto(double valor);
