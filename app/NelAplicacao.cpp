#include "NelAplicacao.h"

#include <exception>

#include "NelDialogos.h"
#include "NelExcecao.h"
#include "untAplicacao.h"
#include "untFuncoes.h"

void MostraErroGeral() {
  QString texto;
  try {
    throw;
  } catch (const ENelErro& e) {
    texto = e.Mensagem();
  } catch (const ENelConexaoPerdida& e) {
    // A run of the window ended where the database connection went.
    texto = e.Mensagem();
    RegistraConexaoPerdida(texto);
  } catch (const std::exception& e) {
    texto = QString::fromLocal8Bit(e.what());
  } catch (...) {
    texto = QStringLiteral("Erro desconhecido.");
  }
  try {
    MessageDlg(texto, TituloJanela, TNelIcone::Erro, mbOK);
  } catch (...) {
    // The report itself failed: nothing is left to tell the operator with.
  }
}

bool TNelAplicacao::notify(QObject* destino, QEvent* evento) {
  try {
    return QApplication::notify(destino, evento);
  } catch (...) {
    MostraErroGeral();
    return false;
  }
}
