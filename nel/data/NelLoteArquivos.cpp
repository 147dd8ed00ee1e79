#include "NelLoteArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "NelExcecao.h"
#include "NelSincronizaDisco.h"

TNelLoteArquivos::~TNelLoteArquivos() {
  if (FPendentes.isEmpty()) return;
  try {
    Conclui();
  } catch (const ENelErro&) {
    // The caller is already reporting the error that stopped it.
  }
}

void TNelLoteArquivos::Grava(const QString& caminho, const QByteArray& conteudo) {
  // A name of this process and batch, created exclusively: a leftover of an
  // earlier crash or another instance is never overwritten.
  if (FMarca.isEmpty()) FMarca = QStringLiteral(".%1-").arg(QCoreApplication::applicationPid());
  const QString base = caminho + FMarca;
  QFile arquivo;
  for (int tentativa = 0; tentativa < 100; ++tentativa) {
    arquivo.setFileName(base + QString::number(++FSequencia));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
    if (!arquivo.exists()) break;  // a real failure, not a name taken
  }
  // A failure here keeps the earlier files of the batch for Conclui.
  if (!arquivo.isOpen()) Falha(caminho, arquivo.errorString());
  const bool escrito = arquivo.write(conteudo) == conteudo.size() && arquivo.flush();
  arquivo.close();
  if (!escrito || arquivo.error() != QFileDevice::NoError) {
    const QString motivo = arquivo.errorString();
    arquivo.remove();
    Falha(caminho, motivo);
  }
  FPendentes.append({arquivo.fileName(), caminho});
}

void TNelLoteArquivos::Conclui() {
  if (FPendentes.isEmpty()) return;
  QString erro;
  QStringList temporarios;
  for (const TPendente& p : std::as_const(FPendentes)) temporarios << p.Temporario;
  if (!SincronizaArquivos(temporarios, erro)) {
    const QString primeiro = FPendentes.first().Caminho;
    RemoveTemporarios();
    Falha(primeiro, erro);
  }
  QSet<QString> pastas;
  QString falhou;
  QString motivo;
  while (!FPendentes.isEmpty()) {
    const TPendente p = FPendentes.first();
    if (!SubstituiArquivo(p.Temporario, p.Caminho, motivo)) {
      falhou = p.Caminho;
      break;
    }
    FPendentes.removeFirst();
    pastas.insert(QFileInfo(p.Caminho).absolutePath());
    FColocados << p.Caminho;
  }
  // The renames themselves must reach the disk before the files count as written.
  for (const QString& pasta : std::as_const(pastas))
    if (!SincronizaPasta(pasta, erro) && falhou.isEmpty()) {
      falhou = pasta;
      motivo = erro;
    }
  RemoveTemporarios();  // those after a failed rename
  if (!falhou.isEmpty()) Falha(falhou, motivo);
}

void TNelLoteArquivos::Falha(const QString& caminho, const QString& motivo) {
  throw ENelErro(
      QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), motivo));
}

void TNelLoteArquivos::RemoveTemporarios() {
  for (const TPendente& p : std::as_const(FPendentes)) QFile::remove(p.Temporario);
  FPendentes.clear();
}
