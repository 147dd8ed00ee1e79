#pragma once
// The one way to write a file that a partner or a user receives (partner
// files, exports, the protection key): the content goes to a temporary name
// beside the target and is renamed into place only when complete, so no
// reader ever sees half a file and a failure leaves nothing under the name.
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <optional>

class TNelGravaArquivo {
 public:
  // Opens the temporary file; creates the target's folder when missing.
  // Permissions, when given, are set before any byte is written.
  explicit TNelGravaArquivo(const QString& caminho, std::optional<QFileDevice::Permissions> permissoes = {});
  // Abandons the temporary file unless Conclui ran.
  ~TNelGravaArquivo() = default;

  // Where the content goes (a writer may stream into it).
  QIODevice& Dispositivo() { return FArquivo; }
  void Grava(const QByteArray& dados);
  // Renames the complete file into place; throws ENelErro on any failure
  // during the writing or the rename, leaving the target untouched.
  void Conclui();
  QString Caminho() const { return FCaminho; }

 private:
  [[noreturn]] void Falha() const;

  QString FCaminho;
  QSaveFile FArquivo;
};

// The whole content at once.
void GravaArquivo(const QString& caminho, const QByteArray& conteudo,
                  std::optional<QFileDevice::Permissions> permissoes = {});
// A writer that streams into the device (exporters); an exception it raises
// leaves nothing under the target name.
void GravaArquivo(const QString& caminho, const std::function<void(QIODevice&)>& escreve,
                  std::optional<QFileDevice::Permissions> permissoes = {});
