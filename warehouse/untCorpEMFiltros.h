#pragma once
// What the engine's gatherings take and give: the filter of each page's
// "Consultar", the record sets a gathering fills (its own, handed to the
// caller, which puts them where its grids show them), the FTP reading of
// one gathering, and the rows a "Gravar" writes.
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

#include "NelRecordSet.h"

struct TFiltroMercadorias {
  QString Codigo, Deposito;
};

struct TFiltroNotasCompra {
  QDate EmissaoDe = QDate(2000, 1, 1);
  QDate EmissaoAte = QDate(2050, 12, 31);
  QString NotaFiscal, Fornecedor, OrdemCompra, Deposito;
  bool SincEstoque = false;
};

struct TFiltroPedidos {
  QDate EmissaoDe = QDate(2000, 1, 1);
  QDate EmissaoAte = QDate(2050, 12, 31);
  QDate EntregaDe = QDate(2000, 1, 1);
  QDate EntregaAte = QDate(2050, 12, 31);
  QString Cliente, Nota, Pedido;
};

// The record sets of one gathering. Null when the gathering refused to run
// (no default deposit): the caller keeps what it shows.
struct TMercadoriasConsultadas {
  std::unique_ptr<TNelClientDataSet> Mercadorias;
};
struct TNotasCompraConsultadas {
  std::unique_ptr<TNelClientDataSet> Notas, Itens;
};
struct TPedidosConsultados {
  std::unique_ptr<TNelClientDataSet> Pedidos, Itens, Notas;
};

// The server reading of one gathering: the return routines' connections share
// it, so the first one that runs out of time ends the others' use of the server
// (TConfigFtp::Travado); the stock booked from storage files goes to Deposito.
struct TLeituraArmazem {
  std::shared_ptr<QString> Travado = std::make_shared<QString>();
  QString Deposito;
};

// The rows a "Gravar" writes: the set the data comes from, read through a
// cursor of the engine's own (the caller's cursor, filter and order stay as
// they are), and the rows by bookmark, in the order they are written.
struct TLinhasMarcadas {
  TNelRecordSet& Dados;
  QList<TNelBookmark> Linhas;
};

// The order a purchase-invoice file takes its items in (the page shows them so afterwards).
inline const QString OrdemItensNotaCompra = QStringLiteral("NOTAFISCAL;SERIE;CREDOR;CODIGO");
