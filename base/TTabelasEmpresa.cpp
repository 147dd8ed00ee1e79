#include "TTabelasEmpresa.h"

QString TTabelasEmpresa::DBLocal(const QString& sTabela) const {
  if (FEmpresaPat.trimmed().isEmpty()) return sTabela + QStringLiteral("_001");
  const auto sobre = FLstArqLocal.constFind(sTabela.toUpper());
  return sobre != FLstArqLocal.constEnd() ? *sobre : sTabela + FEmpresaPat;
}
