#pragma once
// Per-company table names of the window's Pier8 page: the base name followed
// by the company's suffix ("_001" while no company is chosen), as
// TNomesTabelas::DBLocal gives them without an ARQLOCAL list.
#include <QString>

class TTabelasEmpresa {
 public:
  // The suffix of the company chosen (EMP_PAT, underscore included); empty = none chosen.
  QString FEmpresaPat;

  QString DBLocal(const QString& sTabela) const;
};
