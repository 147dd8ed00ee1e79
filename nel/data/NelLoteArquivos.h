#pragma once
// Many partner files written as one batch, with the guarantees of
// TNelGravaArquivo at a fraction of its cost: each file goes to a temporary
// name beside its target with plain writes, on a thread of the batch's own
// while the caller builds the next file; Conclui flushes the whole batch to
// disk once, then renames each file into place in order and flushes the
// folders. No reader sees a partial file under a final name, and no file is
// reported in place before it is durable.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class TNelPasta;

class TNelLoteArquivos {
 public:
  TNelLoteArquivos();
  TNelLoteArquivos(const TNelLoteArquivos&) = delete;
  TNelLoteArquivos& operator=(const TNelLoteArquivos&) = delete;
  // A batch left without Conclui (an error stopped its caller) still puts
  // the complete files in place, durably; failures there are not raised.
  ~TNelLoteArquivos();

  // Queues the content for a temporary name beside the target (whose folder
  // must exist). Throws ENelErro once writing a temporary of the batch has
  // failed (that file and those queued after it are not written).
  void Grava(const QString& caminho, const QByteArray& conteudo);
  // Waits for the temporaries, flushes, renames in order and flushes the
  // folders. Throws ENelErro at the first failure, of a temporary or of a
  // rename: the files before it stay in place, the rest are removed.
  void Conclui();
  // The targets in place so far, in order (also after a failure).
  const QStringList& Colocados() const { return FColocados; }

 private:
  // A file of the batch: its target, and its folder with the names in it.
  struct TArquivo {
    QString Caminho;
    const TNelPasta* Pasta;
    QString Nome;
  };
  struct TPendente {
    TArquivo Arquivo;
    QString Temporario;  // the name in the folder
  };
  struct TFalha {
    QString Caminho;
    QString Motivo;
  };
  class TGravador;  // writes the temporaries in the background
  [[noreturn]] static void Falha(const TFalha& falha);
  static QString Caminho(const TPendente& p);  // of the temporary
  void RemoveTemporarios();

  std::map<QString, std::unique_ptr<TNelPasta>> FPastas;  // open for the batch
  std::unique_ptr<TGravador> FGravador;                   // after the folders: gone before them
  bool FFalhaRelatada = false;                            // the temporary's failure already thrown by Grava
  QList<TPendente> FPendentes;
  QStringList FColocados;
};
