#pragma once
// The options of "nel-edi armazem consultar|gerar|enviar|sincronizar": the
// page, its filters (the page's defaults when absent) and the rows to tick.
#include <QStringList>

#include "TArmazemPaginas.h"

extern const char* const kUsoArmazem;

struct TOpcoesArmazem {
  QString Acao;    // consultar, gerar, enviar, sincronizar
  QString Pagina;  // mercadorias, notas-compra, pedidos, cancelamentos, notas-saida
  TFiltroMercadorias Mercadorias;
  TFiltroNotasCompra NotasCompra;
  TFiltroPedidos Pedidos;
  QStringList Selecionar;      // keys (enviar: file names); empty for all rows
  bool Itens = false;          // consultar: the item set
  bool Notas = false;          // consultar pedidos: the invoice set
  bool ComPendencias = false;  // gerar pedidos: orders with pending items are written too
};

// Raises ENelErro with the usage text or the faulty option.
TOpcoesArmazem LeOpcoesArmazem(const QStringList& args);
