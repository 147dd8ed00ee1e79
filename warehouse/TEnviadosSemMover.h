#pragma once
// Files that reached the operator's server but whose document's status could
// not be written, or which could not be moved to Enviados/: the next send
// writes the status and moves them without uploading them again. The record names each file with its size,
// last change and SHA-256, so a file generated anew under the same name is a
// new file and goes up like any other.
#include <QString>
#include <QStringList>

class TEnviadosSemMover {
 public:
  // Reads the record once: a send with nothing recorded reads no file twice.
  explicit TEnviadosSemMover(const QString& caminhoRegistro);
  bool Contem(const QString& caminho) const;
  // False when the record cannot be written (the next send uploads the file again).
  bool Adiciona(const QString& caminho);
  void Remove(const QString& caminho);

 private:
  bool Grava();
  QString FRegistro;
  QStringList FLinhas;
};
