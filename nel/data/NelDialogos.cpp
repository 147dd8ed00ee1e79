#include "NelDialogos.h"

#include <QStringList>
#include <cstdio>

#include "NelTrabalho.h"

int TNelPedidoDialogo::BotaoPadrao() const {
  if (Padrao) return Padrao;
  for (int b = mbOK; b <= mbIgnore; b <<= 1)
    if (Botoes & b) return b;
  return mbOK;
}

namespace {
std::shared_ptr<TNelDialogos>& Atual() {
  static std::shared_ptr<TNelDialogos> atual;
  return atual;
}
}  // namespace

namespace {
// A question asked by a job's body on its worker goes to the thread that
// started the job (the window's, where a message box may be shown), and the
// body waits for the answer.
class TDialogosRepassados : public TNelDialogos {
 public:
  int Mostra(const TNelPedidoDialogo& pedido) override {
    int resposta = pedido.BotaoPadrao();
    ControleDaThread()->NaThreadInicial([&] { resposta = Dialogos().Mostra(pedido); });
    return resposta;
  }
};
}  // namespace

TNelDialogos& Dialogos() {
  if (ControleDaThread()) {
    static TDialogosRepassados repasse;
    return repasse;
  }
  if (!Atual()) {
    auto roteiro = std::make_shared<TNelDialogosRoteiro>();
    roteiro->Eco = true;
    Atual() = roteiro;
  }
  return *Atual();
}

void DefineDialogos(std::shared_ptr<TNelDialogos> dialogos) { Atual() = std::move(dialogos); }

int MessageDlg(const QString& texto, const QString& titulo, TNelIcone icone, int botoes, int padrao) {
  return Dialogos().Mostra(TNelPedidoDialogo{texto, titulo, icone, botoes, padrao});
}

int TNelDialogosRoteiro::Mostra(const TNelPedidoDialogo& pedido) {
  Registro.append(pedido);
  if (Eco) {
    std::fputs(pedido.Texto.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
  }
  if (!Respostas.isEmpty()) return Respostas.takeFirst();
  if (RespostaFixa) return *RespostaFixa;
  return pedido.BotaoPadrao();
}

QStringList TNelDialogosRoteiro::Textos() const {
  QStringList textos;
  for (const auto& p : Registro) textos << p.Texto;
  return textos;
}
