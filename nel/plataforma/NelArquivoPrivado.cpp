/*
 * Builds the permission set for a private file and detects one that group or others may read.
 */
#include "NelArquivoPrivado.h"

#include <QFile>

QFileDevice::Permissions PermissoesSoDoDono() { return QFileDevice::ReadOwner | QFileDevice::WriteOwner; }

QString ModoAbertoAOutros(const QString& caminho) {
#if defined(Q_OS_UNIX)
  const QFileDevice::Permissions permissoes = QFile::permissions(caminho);
  if (!(permissoes & (QFileDevice::ReadGroup | QFileDevice::ReadOther))) return {};
  // Owner, group and others, three bits each.
  static const QFileDevice::Permission kBits[] = {
      QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
      QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
      QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
  int modo = 0;
  // Each step doubles the value and adds one bit, from the owner's read downwards: rw-r--r--
  // becomes 110100100, or 420, which base 8 prints as 644 after the fixed leading 0.
  for (const QFileDevice::Permission bit : kBits) modo = modo * 2 + ((permissoes & bit) ? 1 : 0);
  return QStringLiteral("0%1").arg(modo, 3, 8, QLatin1Char('0'));
#else
  Q_UNUSED(caminho);
  return {};
#endif
}
