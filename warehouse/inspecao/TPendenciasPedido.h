#pragma once
// What the operator would reject in an order before its file is written: the
// header record as the generator would write it, checked field by field, the
// empty fields named in the operator's own processing texts.
#include <QStringList>

class TNelRecordSet;
struct TCamposCabecalhoPedido;

// The pending items of the current order row, each once, in the header's field order.
QStringList PendenciasDoPedido(const TCamposCabecalhoPedido& campos);
// Fills PENDENCIAS of every order row ("; " between items; empty when none).
void MarcaPendencias(TNelRecordSet& pedidos);

inline const QString PerguntaPendencias = QStringLiteral("Existem pedidos com pendências. Deseja gerar assim mesmo?");
