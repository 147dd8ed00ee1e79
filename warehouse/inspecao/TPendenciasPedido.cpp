/*
 * Checks orders before their file exists: each row's header is built by the generator's own
 * routine, inspected as a line of the "pedido" layout, and the findings are turned into texts for
 * PENDENCIAS.
 */
#include "TPendenciasPedido.h"

#include "NelAguarde.h"
#include "NelRecordSet.h"
#include "TInspetorArquivo.h"
#include "TVerificaCampo.h"
#include "untCorpEMRegistros.h"

QStringList PendenciasDoPedido(const TCamposCabecalhoPedido& campos) {
  const TLayoutArquivo& layout = *LayoutPorNome(QStringLiteral("pedido"));
  const TRegistroLayout& cabecalho = layout.Registros.first();
  QString registro;
  RegistroCabecalhoPedido(campos, registro);
  // The line end would count as two characters beyond the record's 388.
  registro.chop(2);  // CR LF

  QStringList pendencias;
  // The generator writes a missing invoice value as 0, which the layout check cannot tell from a value.
  const bool faturado = !campos.Nota.AsString().trimmed().isEmpty();
  if (faturado && (campos.Valor.IsNull() || campos.Valor.AsFloat() == 0))
    for (const TCampoLayout& c : cabecalho.Campos)
      if (c.Nome == QLatin1String("VALOR")) pendencias << MotivoDoVazio(c);
  for (const TAchado& a : InspecionaRegistro(layout, cabecalho, 1, registro)) {
    // A finding with both field and value is prefixed, as in "CEP: " before its reason; otherwise
    // the reason stands alone.
    const QString texto = a.Valor.isEmpty() || a.Campo.isEmpty() ? a.Motivo : a.Campo + QStringLiteral(": ") + a.Motivo;
    if (!pendencias.contains(texto)) pendencias << texto;
  }
  return pendencias;
}

void MarcaPendencias(TNelRecordSet& pedidos) {
  if (pedidos.RecordCount() == 0) return;
  // Bound once to the record set, it reads whichever row is current in the loop.
  const TCamposCabecalhoPedido campos(pedidos);
  TNelField& pendencias = pedidos.FieldByName(QStringLiteral("PENDENCIAS"));
  const TNelAguarde quieto(pedidos, TNelAguarde::SemCursor);  // quiet even when a check throws
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
    const QString texto = PendenciasDoPedido(campos).join(QStringLiteral("; "));
    // Unchanged rows are not edited; an emptied list still differs from old text and clears it.
    if (texto == pendencias.AsString()) continue;
    pedidos.Edit();
    pendencias.SetAsString(texto);
    pedidos.Post();
  }
}
