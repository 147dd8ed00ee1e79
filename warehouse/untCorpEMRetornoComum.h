#pragma once
// What the return-file and stock routines share: reading the operator's
// lines and the end of a run.
#include <QList>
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
// One line of a return file and its number in the file (from 1).
struct TLinhaRetorno {
  int Numero;
  QString Texto;
};
// The lines that are not blank, with their numbers; each blank line (trailing
// or in the middle) is logged with its number and left out.
QList<TLinhaRetorno> LinhasUteis(const QString& nome, const QStringList& linhas, const QString& titulo);
// What the layout's own check (warehouse/inspecao) refuses in the lines of a
// file of the operator: a line shorter than the last position read, a control
// character or one outside Windows-1252 in a field, a field out of its format,
// an empty required field. Each refusal names the file, line, field and value.
// The return codes are left to the routines, which report an unknown one on
// its row. `layout` is the inspector's name of the file kind.
QStringList RecusasDoLayout(const QString& nome, const QList<TLinhaRetorno>& linhas, const QString& layout);
// Text from the operator with its control characters made visible.
QString TextoVisivel(QString texto);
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

// A folder of a server: its address, port and path.
QString ChaveDaPasta(const TConfigFtp& config, const QString& pasta);

// Records at its end whether the routine logged an error: while the last run
// of one did, the warehouse partner's exchange is not current (estado).
class TMarcaRotina {
 public:
  explicit TMarcaRotina(QString rotina);
  ~TMarcaRotina();

 private:
  QString FRotina;
  int FErrosAntes;
};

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
