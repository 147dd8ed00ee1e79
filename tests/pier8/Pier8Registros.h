#pragma once
// The order list and its item set as "Consultar" leaves them, filled by hand.
#include <QDateTime>
#include <QList>
#include <QString>

#include "NelRecordSet.h"

struct TItemTeste {
  QString Codigo;
  double Qtde = 1;
  double Peso = 0.5;
};

struct TPedidoTeste {
  QString Numero;
  QString Status;  // STATUS_EDI
  QString Sel = QStringLiteral("S");
  QString Nome = QStringLiteral("CLIENTE TESTE");
  QString Chave;  // CHAVE_NFE
  QString Xml;
  QString Transportadora = QStringLiteral("TRANSPORTES RAPIDO EXPRESSO");
  QString Contato;
  QDateTime Emissao = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
  QList<TItemTeste> Itens = {{QStringLiteral("P001"), 2, 1.5}};
};

// Both record sets with the fields and sizes of the Pier8 page.
void CriaTabelasPier8(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens);
void AdicionaPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens, const TPedidoTeste& p);
// STATUS_EDI of the order record with that number ("?" when there is none).
QString StatusNoRegistro(TNelRecordSet& tbPierPed, const QString& sNumero);
