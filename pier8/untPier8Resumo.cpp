/*
 * Sorts the entries of a run into four counts that add up to the size of the list, and words them
 * as the operator's line with singular or plural chosen per count.
 */
#include "untPier8Resumo.h"

namespace {
QString Conta(int n, const char* singular, const char* plural) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? singular : plural);
}
}  // namespace

QString TResumoPier8::Texto() const {
  QString texto = Conta(Enviados, "enviado", "enviados") + QStringLiteral(", ") +
                  Conta(Recusados, "recusado", "recusados") + QStringLiteral(", ") + QString::number(ComFalha) +
                  QStringLiteral(" com falha");
  if (Ignorados > 0) texto += QStringLiteral(", ") + Conta(Ignorados, "ignorado", "ignorados");
  return texto;
}

TResumoPier8 ResumeEnvios(const QList<TEnvioPier8>& envios) {
  TResumoPier8 r;
  for (const TEnvioPier8& e : envios) {
    // Falhou() is true for a refusal too, so Recusado is tested first; an accepted order whose
    // status was not written counts under ComFalha.
    if (e.Tipo == TEnvioPier8::Recusado)
      ++r.Recusados;
    else if (e.Falhou())
      ++r.ComFalha;
    else if (e.Tipo == TEnvioPier8::PedidoInserido || e.Tipo == TEnvioPier8::XmlConcluido)
      ++r.Enviados;
    else
      ++r.Ignorados;
  }
  return r;
}
