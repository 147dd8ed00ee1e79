#pragma once
// How many readings in a row left each file of the operator's folders not
// handled (a download that failed or came short, a refused line, a line the
// reading could not handle). The counts live in the home folder between runs;
// a file that reaches the limit ([Armazem] TentativasArquivo) is reported as
// stuck at every reading until it is handled or leaves the folder.
#include <QHash>
#include <QList>
#include <QString>

struct TEntradaFtp;

class TFalhasArquivos {
 public:
  // `chave` tells the server and folder apart; `listados` are the folder's files of this reading.
  TFalhasArquivos(QString chave, QString pasta, int tentativas, const QList<TEntradaFtp>& listados);
  // Writes the counts (the folder's files no longer listed are forgotten).
  ~TFalhasArquivos();
  TFalhasArquivos(const TFalhasArquivos&) = delete;
  TFalhasArquivos& operator=(const TFalhasArquivos&) = delete;

  // The file was not handled in this reading: its count goes up; at the limit
  // the "stuck" text is returned (empty below it).
  QString Falhou(const QString& nome);
  void Tratado(const QString& nome);

 private:
  QString FChave, FPasta;
  int FTentativas;
  QHash<QString, int> FContagem;  // by file name, of this folder
};
