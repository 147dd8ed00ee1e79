#pragma once
// The file dialogs ("Salvar como", "Abrir") beside the dialogs interface: the
// window shows QFileDialog (nel/grid); tests and the command line answer from
// a script and keep a record of what was asked.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct TNelPedidoArquivo {
  QString Titulo;
  QString Pasta;        // the folder the dialog opens in
  QString Nome;         // the suggested file name
  QStringList Filtros;  // "Texto (*.txt)", ...
};

class TNelDialogoArquivo {
 public:
  virtual ~TNelDialogoArquivo() = default;
  // The chosen path, or empty when the user cancelled.
  virtual QString SalvarComo(const TNelPedidoArquivo& pedido) = 0;
  virtual QString Abrir(const TNelPedidoArquivo& pedido) = 0;
};

// The file dialogs in force. Without a window, a script that cancels.
TNelDialogoArquivo& DialogoArquivo();
// Installs the file dialogs (the window, a test); nullptr restores the script.
void DefineDialogoArquivo(std::shared_ptr<TNelDialogoArquivo> dialogo);

// Answers from a script: each dialog takes the next path of Respostas (a
// relative one is taken inside the dialog's folder), or cancels when the
// script has run out. Records every request.
class TNelDialogoArquivoRoteiro : public TNelDialogoArquivo {
 public:
  QStringList Respostas;
  QList<TNelPedidoArquivo> Registro;

  QString SalvarComo(const TNelPedidoArquivo& pedido) override { return Responde(pedido); }
  QString Abrir(const TNelPedidoArquivo& pedido) override { return Responde(pedido); }

 private:
  QString Responde(const TNelPedidoArquivo& pedido);
};
