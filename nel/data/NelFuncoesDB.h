#pragma once
// Routines of the data-access layer beside the components: the SQL log and
// the machine's name and address (declared in NelDatabase.h).
#include <QString>
#include <functional>

#include "NelDatabase.h"

// Appends "|address|window|user|dd/MM/yy HH:mm:ss|text|" to
// Logs/<machine>-yyyymmdd.log in the home folder (Windows-1252, CR LF); every
// line break of the text (CR LF, LF or CR) becomes one blank, so one entry is
// one line. Raises ENelErro when the line cannot be written.
void GravaLogSQL(const QString& sNmMaquina, const QString& sNrIP, const QString& sUsuario, const QString& sTexto);
// The same for a statement that failed: the server's error is what its caller
// must see, so a line that cannot be written does not raise; its error goes to
// the notice the application installs (its event log).
void GravaLogSQLDeFalha(const QString& sNmMaquina, const QString& sNrIP, const QString& sUsuario,
                        const QString& sTexto);
void DefineAvisoFalhaLogSQL(std::function<void(const QString& mensagem)> aviso);
// The file GravaLogSQL writes to today.
QString ArquivoLogSQL(const QString& sNmMaquina);

// The name of the active window, which the SQL log writes; the window
// installs it (the data layer knows no widgets), the command line names its
// command. Empty by default.
void DefineJanelaAtiva(std::function<QString()> funcao);
