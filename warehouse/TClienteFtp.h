#pragma once
// The operator's FTP server as the engine uses it: one connection per run of a
// routine, a current folder, names-only listings, get, put and rename. Every
// failure raises ENelErro with a readable text that never holds the password.
#include <QString>
#include <QStringList>
#include <memory>

struct TConfigFtp {
  QString Servidor, Usuario, Senha;
  int Porta = 21;
  int ConexaoSegundos = 90;
  // A transfer or an answer that brings no byte for this long is abandoned.
  int SemDadosSegundos = 60;
  // "nao" (plain FTP), "explicito" (AUTH TLS on the FTP port) or "implicito"
  // (TLS from the first byte); with TLS the server's certificate is always
  // verified, against CertificadoCA when given, else the system's authorities.
  QString Tls = QStringLiteral("nao");
  QString CertificadoCA;
};

class IClienteFtp {
 public:
  virtual ~IClienteFtp() = default;
  virtual void Conecta(const TConfigFtp& config) = 0;
  // A folder from the settings, absolute or relative to the login folder.
  virtual void MudaPasta(const QString& pasta) = 0;
  // The names of the current folder's files (folders left out).
  virtual QStringList Lista() = 0;
  // Replaces the local file with the remote file's exact bytes.
  virtual void Baixa(const QString& nome, const QString& caminhoLocal) = 0;
  // Stores the local file in the current folder under its local name.
  virtual void Envia(const QString& caminhoLocal) = 0;
  virtual void Renomeia(const QString& nome, const QString& novoCaminho) = 0;
  // QUIT and disconnect; harmless when never connected.
  virtual void Encerra() = 0;
};

std::unique_ptr<IClienteFtp> NovoClienteFtp();

// The names of a LIST answer, Unix or Windows format, without folders, "." and "..".
QStringList NomesDaListagem(const QByteArray& listagem);
