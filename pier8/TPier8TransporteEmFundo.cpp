/*
 * Runs the wrapped transport's post through RodaEmFundo and returns its answer.
 */
#include "TPier8TransporteEmFundo.h"

#include "untEmFundo.h"

TRespostaHttp TPier8TransporteEmFundo::Envia(const QByteArray& envelope) {
  TRespostaHttp resposta;
  RodaEmFundo([&] { resposta = FTransporte.Envia(envelope); });
  return resposta;
}
