/*
 * Connects the program's dialog, file dialog, busy cursor and active window hooks to Qt widgets.
 * InstalaJanela registers the implementations and DesinstalaJanela clears the same four hooks. A
 * message request is translated to Qt's buttons and icon, shown modally, and the answer translated
 * back, so callers deal only in the mb codes. The dialogs take the active window as parent.
 */
#include "NelDialogosJanela.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "NelAguarde.h"
#include "NelFuncoesDB.h"

namespace {
// Expects a single button code; a combination of codes falls through to NoButton.
QMessageBox::StandardButton ParaQt(int botao) {
  switch (botao) {
    case mbOK:
      return QMessageBox::Ok;
    case mbCancel:
      return QMessageBox::Cancel;
    case mbYes:
      return QMessageBox::Yes;
    case mbNo:
      return QMessageBox::No;
    case mbAbort:
      return QMessageBox::Abort;
    case mbRetry:
      return QMessageBox::Retry;
    case mbIgnore:
      return QMessageBox::Ignore;
  }
  return QMessageBox::NoButton;
}

QMessageBox::Icon IconeQt(TNelIcone icone) {
  switch (icone) {
    case TNelIcone::Informacao:
      return QMessageBox::Information;
    case TNelIcone::Aviso:
      return QMessageBox::Warning;
    case TNelIcone::Erro:
      return QMessageBox::Critical;
    case TNelIcone::Pergunta:
      return QMessageBox::Question;
    case TNelIcone::Nenhum:
      break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

int TNelDialogosJanela::Mostra(const TNelPedidoDialogo& pedido) {
  QMessageBox caixa(IconeQt(pedido.Icone), pedido.Titulo, pedido.Texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
  // Doubling b visits one bit of the Botoes mask at a time, so the codes from mbOK to mbIgnore
  // have to stay single bits.
  for (int b = mbOK; b <= mbIgnore; b <<= 1)
    if (pedido.Botoes & b) caixa.addButton(ParaQt(b));
  caixa.setDefaultButton(ParaQt(pedido.BotaoPadrao()));
  const auto escolhido = caixa.exec();
  // The same walk turns Qt's answer back into a code; an answer that matches none counts as the
  // default button.
  for (int b = mbOK; b <= mbIgnore; b <<= 1)
    if (ParaQt(b) == escolhido) return b;
  return pedido.BotaoPadrao();
}

namespace {
// Without a name the dialog just opens in the folder, with no file proposed.
QString CaminhoSugerido(const TNelPedidoArquivo& pedido) {
  return pedido.Nome.isEmpty() ? pedido.Pasta : QDir(pedido.Pasta).filePath(pedido.Nome);
}
}  // namespace

// Qt takes several filters as one text separated by ";;" and returns a null string when the
// operator cancels.
QString TNelDialogoArquivoJanela::SalvarComo(const TNelPedidoArquivo& pedido) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), pedido.Titulo, CaminhoSugerido(pedido),
                                      pedido.Filtros.join(QStringLiteral(";;")));
}

QString TNelDialogoArquivoJanela::Abrir(const TNelPedidoArquivo& pedido) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), pedido.Titulo, CaminhoSugerido(pedido),
                                      pedido.Filtros.join(QStringLiteral(";;")));
}

// Qt stacks override cursors, so each call with true needs its own call with false before the
// normal cursor returns.
void CursorAguardeJanela(bool ligado) {
  if (ligado)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

QString NomeJanelaAtiva() {
  const QWidget* janela = QApplication::activeWindow();
  return janela ? janela->objectName() : QString();
}

void InstalaJanela() {
  DefineDialogos(std::make_shared<TNelDialogosJanela>());
  DefineDialogoArquivo(std::make_shared<TNelDialogoArquivoJanela>());
  DefineCursorAguarde(CursorAguardeJanela);
  DefineJanelaAtiva(NomeJanelaAtiva);
}

void DesinstalaJanela() {
  DefineDialogos(nullptr);
  DefineDialogoArquivo(nullptr);
  DefineCursorAguarde(nullptr);
  DefineJanelaAtiva({});
}
