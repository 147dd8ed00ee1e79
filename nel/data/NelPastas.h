#pragma once
// The home folder: where EDI.ini, Log/, Logs/, Gerados/, Enviados/ and
// Retorno/ live. Beside the executable unless --home or NELEDI_HOME says otherwise.
#include <QString>

// The home folder, always with a trailing "/".
QString PastaHome();
void DefinePastaHome(const QString& pasta);
// Path of a file or folder inside the home folder.
QString CaminhoNaHome(const QString& relativo);
