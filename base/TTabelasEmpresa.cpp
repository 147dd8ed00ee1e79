#include "TTabelasEmpresa.h"

#include "NelNomesTabelas.h"

// The window reads no ARQLOCAL list: its names are the plain per-company ones.
QString TTabelasEmpresa::DBLocal(const QString& sTabela) const { return TNomesTabelas(FEmpresaPat).DBLocal(sTabela); }
