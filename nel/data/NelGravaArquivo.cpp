/*
 * Writes a file through a QSaveFile: the constructor opens it, Grava or the caller's writer fills
 * it, and Conclui commits it. A step that fails ends in Falha, which throws ENelErro with the path
 * and the device's own error text. Both GravaArquivo functions run this sequence, and an exception
 * before Conclui destroys the object uncommitted.
 */
#include "NelGravaArquivo.h"

#include <QDir>
#include <QFileInfo>

#include "NelExcecao.h"

TNelGravaArquivo::TNelGravaArquivo(const QString& caminho, std::optional<QFileDevice::Permissions> permissoes)
    : FCaminho(caminho), FArquivo(caminho) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  if (!FArquivo.open(QIODevice::WriteOnly)) Falha();
  // Before the first byte: a key must never sit readable by others, even briefly.
  if (permissoes && !FArquivo.setPermissions(*permissoes)) Falha();
}

void TNelGravaArquivo::Grava(const QByteArray& dados) {
  // Comparing with the full size catches a short write as well as the -1 of an error.
  if (FArquivo.write(dados) != dados.size()) Falha();
}

void TNelGravaArquivo::Conclui() {
  if (!FArquivo.commit()) Falha();
}

void TNelGravaArquivo::Falha() const {
  throw ENelErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(FCaminho), FArquivo.errorString()));
}

void GravaArquivo(const QString& caminho, const QByteArray& conteudo,
                  std::optional<QFileDevice::Permissions> permissoes) {
  TNelGravaArquivo arquivo(caminho, permissoes);
  arquivo.Grava(conteudo);
  arquivo.Conclui();
}

void GravaArquivo(const QString& caminho, const std::function<void(QIODevice&)>& escreve,
                  std::optional<QFileDevice::Permissions> permissoes) {
  TNelGravaArquivo arquivo(caminho, permissoes);
  // A write error the writer ignores is remembered by QSaveFile and makes the commit in Conclui
  // fail.
  escreve(arquivo.Dispositivo());
  arquivo.Conclui();
}
