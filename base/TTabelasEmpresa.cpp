#include "TTabelasEmpresa.h"

QString TTabelasEmpresa::DBLocal(const QString& sTabela) const {
  if (FEmpresaPat.trimmed().isEmpty()) return sTabela + QStringLiteral("_001");
  return sTabela + FEmpresaPat;
}
