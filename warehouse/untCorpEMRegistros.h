#pragma once
// The records of the five outbound files, each built from the current row of
// its record set, field by field as the operator's layouts fix them.
#include <QDateTime>
#include <QString>

class TNelField;
class TNelRecordSet;

// Goods (174 characters).
QString RegistroMercadoria(const TNelRecordSet& mercadorias);
// Purchase-invoice item (111); the purchase order is the group's.
QString RegistroNotaCompra(const TNelRecordSet& itens, const QString& sOrdemCompra);
// Order header, type 1 (388), and order item, type 2 (71), from the fields
// they read, looked up by name once per generation instead of on every row;
// each record is built from the fields' current row.
struct TCamposCabecalhoPedido {
  explicit TCamposCabecalhoPedido(const TNelRecordSet& pedidos);
  const TNelField &Nota, &Serie, &Emissao, &Valor, &Numero, &NomeCliente, &Cnpj, &Cep, &Estado, &Cidade, &Bairro,
      &Endereco, &NumeroEndereco, &Complemento, &CnpjTransportadora;
};
struct TCamposItemPedido {
  explicit TCamposItemPedido(const TNelRecordSet& itens);
  const TNelField &Codigo, &Cor, &Quantidade, &Preco, &Lote;
};
QString RegistroCabecalhoPedido(const TCamposCabecalhoPedido& campos);
QString RegistroItemPedido(const TCamposItemPedido& campos);
// Cancellation (44): the order number and the moment of writing.
QString RegistroCancelamento(const QString& sNumero, const QDateTime& momento);
// Outbound invoice (78).
QString RegistroNotaSaida(const TNelRecordSet& notas);
