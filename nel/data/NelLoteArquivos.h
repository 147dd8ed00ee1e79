#pragma once
// Many partner files written as one batch, with the guarantees of
// TNelGravaArquivo at a fraction of its cost: each file goes to a temporary
// name beside its target with plain writes; Conclui flushes the whole batch
// to disk once, then renames each file into place in order and flushes the
// folders. No reader sees a partial file under a final name, and no file is
// reported in place before it is durable.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TNelLoteArquivos {
 public:
  TNelLoteArquivos() = default;
  TNelLoteArquivos(const TNelLoteArquivos&) = delete;
  TNelLoteArquivos& operator=(const TNelLoteArquivos&) = delete;
  // A batch left without Conclui (an error stopped its caller) still puts
  // the complete files in place, durably; failures there are not raised.
  ~TNelLoteArquivos();

  // Writes the content under a temporary name beside the target (whose
  // folder must exist); throws ENelErro, leaving no temporary, on failure.
  void Grava(const QString& caminho, const QByteArray& conteudo);
  // Flushes, renames in order and flushes the folders. Throws ENelErro at the
  // first failure: the files before it stay in place, the rest are removed.
  void Conclui();
  // The targets in place so far, in order (also after a failure).
  const QStringList& Colocados() const { return FColocados; }

 private:
  struct TPendente {
    QString Temporario;
    QString Caminho;
  };
  [[noreturn]] static void Falha(const QString& caminho, const QString& motivo);
  void RemoveTemporarios();

  QList<TPendente> FPendentes;
  QStringList FColocados;
  int FSequencia = 0;
  QString FMarca;  // ".<pid>-" of the temporary names, asked of the system once per batch
};
