/*
 * Names column types and applies the mapping rules to them.
 */
#include "NelTipoDado.h"

#include <QList>

QString NomeTipoDado(TNelTipoDado tipo) {
  // The enum value is the index, so the names must keep the order of TNelTipoDado and a new type
  // needs its name at the same place.
  static const char* const nomes[] = {
      "dtUnknown",    "dtBoolean",    "dtInt16",  "dtInt32",    "dtInt64", "dtSingle",    "dtDouble",
      "dtCurrency",   "dtBCD",        "dtFmtBCD", "dtDate",     "dtTime",  "dtDateTime",  "dtDateTimeStamp",
      "dtAnsiString", "dtWideString", "dtMemo",   "dtWideMemo", "dtHMemo", "dtWideHMemo", "dtBlob"};
  return QString::fromLatin1(nomes[static_cast<int>(tipo)]);
}

namespace {
bool NaFaixa(int valor, int minimo, int maximo) {
  // Bounds are inclusive and a negative one is open: 10 to -1 accepts 10 and 18 but not 9.
  return (minimo < 0 || valor >= minimo) && (maximo < 0 || valor <= maximo);
}
}  // namespace

TNelTipoDado AplicaMapeamento(const QList<TNelRegraMapeamento>& regras, TNelTipoDado tipo, int precisao, int escala,
                              int tamanho) {
  for (const TNelRegraMapeamento& r : regras) {
    if (r.Origem != tipo) continue;
    if (NaFaixa(precisao, r.PrecMin, r.PrecMax) && NaFaixa(escala, r.EscalaMin, r.EscalaMax) &&
        NaFaixa(tamanho, r.TamMin, r.TamMax))
      return r.Destino;
  }
  return tipo;
}
