#pragma once
// The records of the five outbound files, each built from the current row of
// its record set, field by field as the operator's layouts fix them. The
// fields a record reads are looked up by name once per generation, not on
// every row; each record is appended, with the CR LF that ends its line, to
// the bytes of its file, in Windows-1252.
#include <QByteArray>
#include <QDateTime>
#include <QString>

class TNelField;
class TNelRecordSet;

// Goods (174 characters).
struct TCamposMercadoria {
  explicit TCamposMercadoria(const TNelRecordSet& mercadorias);
  const TNelField &Codigo, &Cor, &Descricao, &DescricaoCor, &Unidade, &Divisor, &Barra;
};
void RegistroMercadoria(const TCamposMercadoria& campos, QByteArray& arquivo);

// Purchase-invoice item (111); the purchase order is the group's.
struct TCamposNotaCompra {
  explicit TCamposNotaCompra(const TNelRecordSet& itens);
  const TNelField &Nota, &Serie, &Emissao, &Valor, &Codigo, &Cor, &Quantidade, &ValorUnitario;
};
void RegistroNotaCompra(const TCamposNotaCompra& campos, const QString& sOrdemCompra, QByteArray& arquivo);

// Order header, type 1 (388), and order item, type 2 (71).
struct TCamposCabecalhoPedido {
  explicit TCamposCabecalhoPedido(const TNelRecordSet& pedidos);
  const TNelField &Nota, &Serie, &Emissao, &Valor, &Numero, &NomeCliente, &Cnpj, &Cep, &Estado, &Cidade, &Bairro,
      &Endereco, &NumeroEndereco, &Complemento, &CnpjTransportadora;
};
struct TCamposItemPedido {
  explicit TCamposItemPedido(const TNelRecordSet& itens);
  const TNelField &Codigo, &Cor, &Quantidade, &Preco, &Lote;
};
void RegistroCabecalhoPedido(const TCamposCabecalhoPedido& campos, QByteArray& arquivo);
// The header as text, before the code page (the pending-items check reads it).
void RegistroCabecalhoPedido(const TCamposCabecalhoPedido& campos, QString& registro);
void RegistroItemPedido(const TCamposItemPedido& campos, QByteArray& arquivo);

// Cancellation (44): the order number and the moment of writing.
void RegistroCancelamento(const QString& sNumero, const QDateTime& momento, QByteArray& arquivo);

// Outbound invoice (78).
struct TCamposNotaSaida {
  explicit TCamposNotaSaida(const TNelRecordSet& notas);
  const TNelField &Numero, &Fatura, &Serie, &Emissao, &Valor, &CnpjTransportadora, &Volumes;
};
void RegistroNotaSaida(const TCamposNotaSaida& campos, QByteArray& arquivo);
