/*
 * Keeps the file dialogs in force in one shared slot, filled with a script on first use, and
 * answers requests from that script.
 */
#include "NelDialogoArquivo.h"

#include <QDir>

namespace {
std::shared_ptr<TNelDialogoArquivo>& Atual() {
  static std::shared_ptr<TNelDialogoArquivo> atual;
  return atual;
}
}  // namespace

TNelDialogoArquivo& DialogoArquivo() {
  if (!Atual()) Atual() = std::make_shared<TNelDialogoArquivoRoteiro>();
  return *Atual();
}

void DefineDialogoArquivo(std::shared_ptr<TNelDialogoArquivo> dialogo) { Atual() = std::move(dialogo); }

QString TNelDialogoArquivoRoteiro::Responde(const TNelPedidoArquivo& pedido) {
  Registro.append(pedido);
  if (Respostas.isEmpty()) return {};
  const QString resposta = Respostas.takeFirst();
  // An empty answer must return before the folder is joined, or a cancel would become a path.
  if (resposta.isEmpty() || QDir::isAbsolutePath(resposta) || pedido.Pasta.isEmpty()) return resposta;
  return QDir(pedido.Pasta).filePath(resposta);
}
