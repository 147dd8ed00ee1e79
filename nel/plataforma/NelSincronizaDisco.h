#pragma once
// Creation, durability and atomic replacement of the files of a batch: the
// only place that calls the operating system's creates, flushes and renames,
// so the rest of the code stays portable.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TCriacaoArquivo { Criado, NomeOcupado, Falhou };

// A folder whose files are created and renamed by their names in it: where
// the system allows, the folder stays open and a call does not walk the whole
// path again (thousands of files of a batch in one folder).
class TNelPasta {
 public:
  explicit TNelPasta(QString caminho);  // a folder that cannot be opened fails at the first call
  ~TNelPasta();
  TNelPasta(const TNelPasta&) = delete;
  TNelPasta& operator=(const TNelPasta&) = delete;
  const QString& Caminho() const { return FCaminho; }

  // Creates a file under a name that must not exist yet and writes the whole
  // content with direct calls (no buffer, no status queries): NomeOcupado
  // when something already holds the name; Falhou, with the reason and
  // nothing left under the name, when creating, writing or closing fails.
  TCriacaoArquivo CriaArquivoNovo(const QString& nome, const QByteArray& conteudo, QString& erro) const;
  // Renames a complete file over its target in one step where the system
  // allows it (a reader sees the old file or the new one, never none).
  bool SubstituiArquivo(const QString& de, const QString& para, QString& erro) const;
  // Brings the folder's entries (names created or renamed in it) to disk; a
  // no-op where the system has no way to flush a folder.
  bool Sincroniza(QString& erro) const;

 private:
  QString NoCaminho(const QString& nome) const { return FCaminho + QLatin1Char('/') + nome; }
  QString FCaminho;
  int FDescritor = -1;
  int FErroAbertura = 0;  // the system's reason when the folder did not open
};

// Brings the named files' contents to disk. On Linux one flush per distinct
// filesystem covers every file in it (a batch of thousands costs one call);
// elsewhere each file is flushed. False, with the reason, when a flush fails.
bool SincronizaArquivos(const QStringList& caminhos, QString& erro);
