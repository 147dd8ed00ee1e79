#pragma once
// The operator's FTP server as the engine uses it: one connection per run of a
// routine, a current folder, listings (names, or with size and time), get,
// put, size and rename. Every failure raises ENelErro with a readable text
// that never holds the password.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "NelExcecao.h"

struct TConfigFtp {
  QString Servidor, Usuario, Senha;
  // Other secrets of the settings: no text from the server reaches a log or a
  // message with one of them (nor with the password) in the clear.
  QStringList Segredos;
  int Porta = 21;
  int ConexaoSegundos = 90;
  // A transfer or an answer that brings no byte for this long is abandoned.
  int SemDadosSegundos = 60;
  // A download (or a listing) longer than this is broken off.
  qint64 TamanhoMaximo = 8 * 1024 * 1024;
  // Shared by the clients of one reading: the error of the first connection
  // that ran out of time. Once set, every later call of those clients fails at
  // once with it, so a dead server costs one time limit per reading, not one
  // per routine. Null: each client on its own.
  std::shared_ptr<QString> Travado;
  // "nao" (plain FTP), "explicito" (AUTH TLS on the FTP port) or "implicito"
  // (TLS from the first byte); with TLS the server's certificate is always
  // verified, against CertificadoCA when given, else the system's authorities.
  QString Tls = QStringLiteral("nao");
  QString CertificadoCA;
};

// A failure of the FTP client: its cause (libcurl's text), the server's own
// refusal when it sent one (a 4xx or 5xx reply line), and whether a time limit
// ran out. Every text is masked against the settings' secrets.
class EErroFtp : public ENelErro {
 public:
  EErroFtp(const QString& causa, const QString& resposta, bool esgotado)
      : ENelErro(resposta.isEmpty() ? causa : causa + QStringLiteral(" (") + resposta + QStringLiteral(")")),
        Causa(causa),
        Resposta(resposta),
        Esgotado(esgotado) {}
  QString Causa, Resposta;
  bool Esgotado;
};

// A text that came from the server (or quotes it) with the password and the
// other secrets of the settings replaced by "****".
QString MascaraSegredos(QString texto, const TConfigFtp& config);

// One file of a listing; Modificado is invalid when the row gives no time it can read.
struct TEntradaFtp {
  QString Nome;
  qint64 Tamanho = -1;
  QDateTime Modificado;
};

// A listing: its files (folders left out) and the raw rows no format could read.
struct TListagemFtp {
  QList<TEntradaFtp> Arquivos;
  QStringList Ilegiveis;
};

class IClienteFtp {
 public:
  virtual ~IClienteFtp() = default;
  virtual void Conecta(const TConfigFtp& config) = 0;
  // A folder from the settings, absolute or relative to the login folder.
  virtual void MudaPasta(const QString& pasta) = 0;
  // The current folder's files with size and modification time (MLSD, or
  // LIST where the server has no MLSD).
  virtual TListagemFtp ListaDetalhes() = 0;
  // The names of the current folder's files (folders left out).
  QStringList Lista();
  // SIZE of a file of the current folder; -1 when the server refuses SIZE.
  virtual qint64 Tamanho(const QString& nome) = 0;
  // Replaces the local file with the remote file's exact bytes.
  virtual void Baixa(const QString& nome, const QString& caminhoLocal) = 0;
  // Stores the local file in the current folder under `nomeRemoto` and
  // returns its size on the server as SIZE tells it right after (asked in the
  // same exchange); -1 when the server refuses SIZE.
  virtual qint64 Envia(const QString& caminhoLocal, const QString& nomeRemoto) = 0;
  // Renames a file of the current folder; `novoCaminho` absolute or relative to the login folder.
  virtual void Renomeia(const QString& nome, const QString& novoCaminho) = 0;
  // Deletes a file of the current folder (DELE).
  virtual void Apaga(const QString& nome) = 0;
  // QUIT and disconnect; harmless when never connected.
  virtual void Encerra() = 0;
};

std::unique_ptr<IClienteFtp> NovoClienteFtp();

// A LIST answer, Unix or Windows format ("total" lines skipped), and an MLSD
// answer; "." and ".." are left out with the folders.
TListagemFtp LeListagem(const QByteArray& listagem);
TListagemFtp LeListagemMlsd(const QByteArray& listagem);
// The names of a LIST answer.
QStringList NomesDaListagem(const QByteArray& listagem);
// The size of a file of the current folder as the server has it: SIZE, or its
// listing row where the server refuses SIZE; -1 when neither knows the file.
qint64 TamanhoRemoto(IClienteFtp& ftp, const QString& nome);
