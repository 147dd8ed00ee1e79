#pragma once
// What the return-file and stock routines share: reading the operator's
// lines and the end of a run.
#include <QString>
#include <QStringList>

class IClienteFtp;
class TNelRecordSet;
struct TConfigFtp;

// The bytes of a downloaded file; ENelErro when it cannot be read.
QByteArray LeArquivoBaixado(const QString& caminho);
// The text of a downloaded file: Windows-1252 unless it carries a byte-order mark.
QString TextoDoArquivo(const QByteArray& conteudo);
// The lines of a downloaded file: CR LF or LF; a final line break opens no empty line.
QStringList LinhasDoArquivo(const QByteArray& conteudo);
// The field at a position counted from 1, trimmed; empty past the line's end.
QString CampoDaLinha(const QString& linha, int posicao, int largura);
// Whether every line reaches the last position the routine reads (the first
// line `primeira` characters, the others `demais`); the first short line is
// logged as an error naming the file and the line.
bool LinhasCompletas(const QString& nome, const QStringList& linhas, int primeira, int demais, const QString& titulo);
// A document whose ERP status still lets a confirmation write it: empty,
// "ENVIADO" or "RETORNO" (and, for orders, "PROCESSADO").
bool StatusAntesDaSeparacao(const QString& status);
// The non-empty ones of those statuses.
inline const QStringList kStatusAntesDaSeparacao{QStringLiteral("ENVIADO"), QStringLiteral("RETORNO"),
                                                 QStringLiteral("PROCESSADO")};

// Connects, logging "Conectado no FTP." under tituloConectado. A failure is
// logged (logFalha + the error, under tituloFalha) and shown (mensagem, two
// line breaks, the error); its text is returned, null after a success.
QString ConectaFtp(IClienteFtp& ftp, const TConfigFtp& config, const QString& tituloConectado, const QString& logFalha,
                   const QString& tituloFalha, const QString& mensagem);
// The end of a walk that failed in the server's folders: logged and shown.
void MostraSemPasta(const QString& titulo, const QString& erro);

// Every run ends with QUIT and, when it has one, its end line.
class TFimDaRotina {
 public:
  TFimDaRotina(IClienteFtp& ftp, QString fim, QString titulo);
  ~TFimDaRotina();

 private:
  IClienteFtp& FFtp;
  QString FFim, FTitulo;
};

// A row left in edit by an error is posted, so that it keeps what was set.
class TPostaAoSair {
 public:
  explicit TPostaAoSair(TNelRecordSet& t) : FT(t) {}
  ~TPostaAoSair();

 private:
  TNelRecordSet& FT;
};
