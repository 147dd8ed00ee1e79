#include "TEnviadosSemMover.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "NelExcecao.h"
#include "NelGravaArquivo.h"

namespace {
// Path, size, last change and content hash: what tells the uploaded file from one generated anew.
QString Assinatura(const QString& caminho) {
  QFile f(caminho);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) return {};
  const QFileInfo info(caminho);
  return QStringLiteral("%1;%2;%3;%4")
      .arg(info.absoluteFilePath())
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(QString::fromLatin1(hash.result().toHex()));
}
}  // namespace

TEnviadosSemMover::TEnviadosSemMover(const QString& caminhoRegistro) : FRegistro(caminhoRegistro) {}

QStringList TEnviadosSemMover::Le() const {
  QFile f(FRegistro);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TEnviadosSemMover::Grava(const QStringList& linhas) const {
  try {
    if (linhas.isEmpty()) return !QFile::exists(FRegistro) || QFile::remove(FRegistro);
    GravaArquivo(FRegistro, (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return true;
  } catch (const ENelErro&) {
    return false;
  }
}

bool TEnviadosSemMover::Contem(const QString& caminho) const {
  const QString assinatura = Assinatura(caminho);
  return !assinatura.isEmpty() && Le().contains(assinatura);
}

bool TEnviadosSemMover::Adiciona(const QString& caminho) {
  const QString assinatura = Assinatura(caminho);
  QStringList linhas = Le();
  if (assinatura.isEmpty()) return false;
  if (linhas.contains(assinatura)) return true;
  return Grava(linhas << assinatura);
}

void TEnviadosSemMover::Remove(const QString& caminho) {
  const QString prefixo = QFileInfo(caminho).absoluteFilePath() + QLatin1Char(';');
  QStringList linhas = Le();
  if (linhas.removeIf([&](const QString& l) { return l.startsWith(prefixo); }) > 0) Grava(linhas);
}
