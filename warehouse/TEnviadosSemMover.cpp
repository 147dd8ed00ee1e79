/*
 * Keeps a text record with one signature line per file. The constructor loads it into FLinhas,
 * lookups use that list alone, and a change to the list rewrites the whole record through Grava.
 */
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
  // An empty signature means the file could not be read: Contem then answers false and Adiciona
  // fails.
  if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) return {};
  const QFileInfo info(caminho);
  return QStringLiteral("%1;%2;%3;%4")
      .arg(info.absoluteFilePath())
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(QString::fromLatin1(hash.result().toHex()));
}
}  // namespace

TEnviadosSemMover::TEnviadosSemMover(const QString& caminhoRegistro) : FRegistro(caminhoRegistro) {
  QFile f(FRegistro);
  if (f.open(QIODevice::ReadOnly))
    FLinhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TEnviadosSemMover::Grava() {
  try {
    // An empty list is stored as no record at all, so a record already absent counts as success.
    if (FLinhas.isEmpty()) return !QFile::exists(FRegistro) || QFile::remove(FRegistro);
    GravaArquivo(FRegistro, (FLinhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return true;
  } catch (const ENelErro&) {
    return false;
  }
}

bool TEnviadosSemMover::Contem(const QString& caminho) const {
  if (FLinhas.isEmpty()) return false;
  const QString assinatura = Assinatura(caminho);
  return !assinatura.isEmpty() && FLinhas.contains(assinatura);
}

bool TEnviadosSemMover::Adiciona(const QString& caminho) {
  const QString assinatura = Assinatura(caminho);
  if (assinatura.isEmpty()) return false;
  if (FLinhas.contains(assinatura)) return true;
  FLinhas << assinatura;
  return Grava();
}

void TEnviadosSemMover::Remove(const QString& caminho) {
  // Matches by path alone, so it still works once the file has been moved and can no longer be
  // hashed. The semicolon keeps "/e/1.txt" from matching "/e/1.txt2;...".
  const QString prefixo = QFileInfo(caminho).absoluteFilePath() + QLatin1Char(';');
  if (FLinhas.removeIf([&](const QString& l) { return l.startsWith(prefixo); }) > 0) Grava();
}
