#pragma once
// A folder of the operator's server as one run of a routine reads it. It is
// listed twice a moment apart: a file whose size or time changes in between
// is still being written and is left for the next run, as is a download whose
// size is not the listed one or whose last line has no line break. Files come
// in the order the operator wrote them (the server's time, then the name).
// Listing rows that no format reads are logged raw, and a folder that lists
// nothing where the last run left files is logged as a warning. A routine that
// reads every file has them downloaded during the pause between the listings,
// which then costs no time of its own (the rest after the second listing).
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "NelExcecao.h"
#include "TClienteFtp.h"

class TCorpEM;
class TPassoAdiante;

// A transfer that failed on one file of the folder: its text names the file,
// the cause and the server's reply (ArmazemMsg::FalhaTransferencia), masked.
// Esgotado: the server fell silent; a walk that goes on past a failed file
// stops here instead, since every later call fails the same way.
class EFalhaArquivo : public ENelErro {
 public:
  EFalhaArquivo(const QString& nome, const QString& mensagem, bool esgotado)
      : ENelErro(mensagem), Nome(nome), Esgotado(esgotado) {}
  QString Nome;
  bool Esgotado;
};
// The failure of a transfer of `nome` as the operator reads it (masked with config's secrets).
EFalhaArquivo FalhaDoArquivo(const QString& nome, const ENelErro& erro, const TConfigFtp& config);
// Logged under titulo (kind "E") and shown.
void MostraFalhaArquivo(const QString& titulo, const EFalhaArquivo& falha);

class TPastaRetorno {
 public:
  // Lists the client's current folder, which is `pasta` of the settings; keeps
  // the files whose name contains `palavra` (all when empty) and is safe as a
  // local file name. `confere` false lists once: the files are not read.
  // `baixaEm`, when given, is the local folder every file is downloaded into
  // (as `baixaEm` + name) before the second listing.
  TPastaRetorno(IClienteFtp& ftp, const TCorpEM& motor, QString pasta, const QString& palavra, QString titulo,
                bool confere = true, const QString& baixaEm = QString());
  // Remembers how many files the run left in the folder; removes the local
  // copies of files downloaded ahead and never asked for.
  ~TPastaRetorno();

  const QList<TEntradaFtp>& Arquivos() const { return FArquivos; }
  // Downloads a listed file into `local`: its bytes when it is complete;
  // otherwise nothing (logged, the local copy removed) and it stays. A
  // download that fails raises EFalhaArquivo naming the file.
  std::optional<QByteArray> Baixa(const TEntradaFtp& arquivo, const QString& local);
  // Moves a file into the folder's "Lidos" sub-folder. After MoveAdiante the
  // move only starts here and never raises: see there.
  void MoveParaLidos(const QString& nome);
  // From here on each move runs on a second connection of its own, in the
  // order asked, while the walk goes on (over a real link a move costs two
  // round trips: they overlap the next files' downloads). `falhou` gets each
  // failed move's error text on the walk's thread, in ConcluiMovimentos.
  void MoveAdiante(const TCorpEM& motor, std::function<void(const QString& erro)> falhou);
  // `depois` runs once the moves asked for `nome` so far are confirmed (at
  // once when none is pending): with false when one of them failed.
  void DepoisDosMovimentos(const QString& nome, std::function<void(bool movido)> depois);
  // Waits for every move started; hands on failures, then the `depois`, in order.
  void ConcluiMovimentos();

 private:
  bool Estavel(const TEntradaFtp& arquivo) const;
  // Downloads ahead during the pause between the listings, until the first
  // failure: that file and the rest are downloaded when asked for, where a
  // failure is handled as usual.
  void BaixaAntes(const QString& baixaEm, const QElapsedTimer& pausa, qint64 intervaloMs);
  void RemoveBaixados();
  std::optional<QByteArray> Confere(const TEntradaFtp& arquivo, const QString& local, const QByteArray& conteudo);
  // Text the server sent, as the log may hold it: secrets masked, control characters made visible.
  QString DoServidor(const QString& texto) const;
  QList<TEntradaFtp> ArquivosDaRotina(const QList<TEntradaFtp>& listagem, const QString& palavra) const;

  // The move itself, on `ftp` (the walk's, or the second connection's).
  void Move(IClienteFtp& ftp, const QString& nome);
  // The second connection's move (its worker's thread).
  void MoveNoMovedor(const QString& nome);

  IClienteFtp& FFtp;
  TConfigFtp FConfig;
  QString FPasta, FTitulo, FChave;
  QList<TEntradaFtp> FArquivos, FSegundaListagem;
  QHash<QString, QByteArray> FBaixados;  // downloaded ahead, by local path
  qsizetype FDeixados = 0;
  bool FConfere;
  // The moves ahead: their connection (connected by its worker at the first
  // move; after a time limit ran out there, every later move fails with it),
  // the names started and not collected, and what waits on them.
  std::unique_ptr<IClienteFtp> FMovedor;
  TConfigFtp FConfigMovedor;
  bool FMovedorPronto = false;
  QString FMovedorTravado;
  std::function<void(const QString&)> FFalhouMover;
  std::deque<QString> FMovendo;
  std::deque<std::pair<QString, std::function<void(bool)>>> FDepois;
  QSet<QString> FNaoMovidos;
  std::unique_ptr<TPassoAdiante> FAdiante;  // last: its worker ends before the rest goes
};

// The pause between two listings: a plain sleep (readings run on a job's
// worker or on the command line, never on a window's thread).
void PausaEntreListagens(int milissegundos);
