#pragma once
// Every message box and question of the system goes through this interface.
// The window shows them with QMessageBox (nel/grid); tests and the command
// line answer them from a script and keep a record of what was asked.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

enum class TNelIcone { Informacao, Aviso, Erro, Pergunta, Nenhum };

// Buttons and answers, as flags (several buttons per box).
enum TNelBotao : int {
  mbOK = 0x1,
  mbCancel = 0x2,
  mbYes = 0x4,
  mbNo = 0x8,
  mbAbort = 0x10,
  mbRetry = 0x20,
  mbIgnore = 0x40,
};

struct TNelPedidoDialogo {
  QString Texto;
  QString Titulo;
  TNelIcone Icone = TNelIcone::Informacao;
  int Botoes = mbOK;
  int Padrao = 0;  // the default button; 0 = the first of Botoes
  int BotaoPadrao() const;
};

class TNelDialogos {
 public:
  virtual ~TNelDialogos() = default;
  // Shows the box and returns the button chosen (one TNelBotao value).
  virtual int Mostra(const TNelPedidoDialogo& pedido) = 0;
};

// The dialogs in force. Without a window, a script that takes every default.
// On a job's worker (NelTrabalho): a relay to the dialogs of the thread that
// started the job.
TNelDialogos& Dialogos();
// Installs the dialogs (the window, a test); nullptr restores the script default.
void DefineDialogos(std::shared_ptr<TNelDialogos> dialogos);

// Shorthand for the common cases.
int MessageDlg(const QString& texto, const QString& titulo, TNelIcone icone = TNelIcone::Informacao, int botoes = mbOK,
               int padrao = 0);

// Answers from a script: each question takes the next answer from Respostas,
// or its default button when the script has run out. Records every request;
// with Eco on, writes the text to standard error as the command line wants.
class TNelDialogosRoteiro : public TNelDialogos {
 public:
  QList<int> Respostas;
  // Once Respostas has run out, the answer to every question (unset: each box's default button).
  std::optional<int> RespostaFixa;
  QList<TNelPedidoDialogo> Registro;
  bool Eco = false;

  int Mostra(const TNelPedidoDialogo& pedido) override;
  QStringList Textos() const;
};
