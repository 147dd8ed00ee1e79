#pragma once
// The home folder: where EDI.ini, Log/, Logs/, Gerados/, Enviados/ and
// Retorno/ live. Beside the executable unless --home or NELEDI_HOME says otherwise.
// Every path here comes in the platform's form: "\" between folders on
// Windows (Gerados\Pedidos\...), "/" elsewhere; callers write "/" in code.
#include <QString>

// The home folder, always with a trailing separator.
QString PastaHome();
void DefinePastaHome(const QString& pasta);
// Path of a file or folder inside the home folder ("Gerados/Pedidos/" in code).
QString CaminhoNaHome(const QString& relativo);
