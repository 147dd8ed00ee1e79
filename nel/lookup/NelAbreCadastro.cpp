#include "NelAbreCadastro.h"

#include <QWidget>
#include <exception>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "NelFormataTela.h"
#include "NelPesquisaMensagens.h"
#include "NelRegistroTelas.h"

QWidget* AbreCadastro(const QString& sBpl, const QString& sForm, QWidget* pesquisa) {
  using namespace NelPesquisaMsg;
  try {
    if (!sBpl.trimmed().isEmpty()) RegistroTelas().CarregaModulo(sBpl);
  } catch (const std::exception& erro) {
    // A module that cannot be loaded is the application's error, shown as such.
    MessageDlg(QString::fromUtf8(erro.what()), TituloErro, TNelIcone::Erro);
    return nullptr;
  }
  const TFabricaTela fabrica = RegistroTelas().Procura(sForm);
  if (!fabrica) {
    MessageDlg(ClasseNaoEncontrada, TituloErro, TNelIcone::Erro);
    return nullptr;
  }
  QWidget* tela = nullptr;
  try {
    // A window of the search while it is open, so the modal search does not
    // block it; the search hands it over to the application when it closes.
    tela = fabrica(pesquisa);
    if (!tela) throw ENelErro(QStringLiteral("A fábrica não criou a tela."));
    tela->setParent(pesquisa, Qt::Window | Qt::WindowStaysOnTopHint);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->setGeometry(pesquisa->geometry());
    FormataTela(tela);
    tela->show();
    return tela;
  } catch (const std::exception& erro) {
    MessageDlg(TextoTelaNaoCarregada(QString::fromUtf8(erro.what())), TituloErro, TNelIcone::Erro);
    delete tela;
    return nullptr;
  }
}
