#pragma once
// The ERP user name of the person at the workstation. The ERP keeps it per
// user: on Windows in HKEY_CURRENT_USER\Software\Venda\Parametros, value
// "Usuario"; elsewhere in the user's Qt settings of organisation "Venda",
// application "Parametros" (on Linux $XDG_CONFIG_HOME/Venda/Parametros.conf,
// usually ~/.config/Venda/Parametros.conf, key Usuario in [General]).
#include <QString>

// Empty when the ERP never stored one.
QString UsuarioErp();
// Stores the name (the ERP's own login does it; the demo and tests too).
void GravaUsuarioErp(const QString& sUsuario);
