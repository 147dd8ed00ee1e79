#pragma once
// Per-company table names: the base name followed by the company's suffix
// ("_001" while no company is chosen), unless the override list maps the
// upper-cased base name to another table.
#include <QHash>
#include <QString>

class TTabelasEmpresa {
 public:
  // The suffix of the company chosen (EMP_PAT, underscore included); empty = none chosen.
  QString FEmpresaPat;
  // Overrides: upper-case base name -> table to use.
  QHash<QString, QString> FLstArqLocal;

  QString DBLocal(const QString& sTabela) const;
};
