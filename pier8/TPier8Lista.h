#pragma once
// "Consultar" of the Pier8 page outside the window: runs the statement and
// folds its rows into one record per order (tbPierPed) and one per item
// (tbPierPedItens), the item set kept filtered to the current order.
#include <QString>

#include "TPier8Consulta.h"

class TNelDatabase;
class TNelRecordSet;

// Field definitions of the two record sets of the page.
void CriaCamposPierPed(TNelRecordSet& tbPierPed);
void CriaCamposPierPedItens(TNelRecordSet& tbPierPedItens);

// The after-scroll event of tbPierPed: the item set shows the current order's items.
void FiltraItensDoPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);

// Folds the rows of the query (ordered by order number) into the two sets:
// one record per order, and one item per code of the order, its quantities
// summed (an order listed by both parts sends its pending quantities). The sets
// are created on first use and emptied on later runs. The after-scroll
// event of tbPierPed is detached while filling and re-attached, and the set
// moved to its first record, also when filling fails.
void DobraPedidosPier8(TNelRecordSet& qry, TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);

// The whole of "Consultar": statement, query on the connection, fold.
void ConsultaPedidosPier8(TNelDatabase* base, const TPier8Consulta& consulta, TNelRecordSet& tbPierPed,
                          TNelRecordSet& tbPierPedItens);
