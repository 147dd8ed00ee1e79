#pragma once
// The order message of the Pier8 service: a JSON document written by hand so
// that the member order and the number form are exactly the service's.
#include <QDateTime>
#include <QList>
#include <QString>

#include "untPier8Config.h"

// JSON text pieces: a string with quotes and escapes (non-ASCII letters kept
// as they are), a number in its shortest general form with "." and no exponent.
QString JsonTexto(const QString& valor);
QString JsonNumero(double valor);

// Builds one JSON object, member by member, in the order of the calls.
class TJsonObjeto {
 public:
  TJsonObjeto& Texto(const QString& nome, const QString& valor);
  TJsonObjeto& Numero(const QString& nome, double valor);
  TJsonObjeto& Bruto(const QString& nome, const QString& json);  // a value already in JSON form
  QString Json() const { return QLatin1Char('{') + FMembros + QLatin1Char('}'); }

 private:
  TJsonObjeto& Membro(const QString& nome);  // the separator and the member's name

  QString FMembros;
};

struct TItemPedidoPier8 {
  QString Codigo;
  double Qtde = 0;
  double Peso = 0;
};

// The fields of one order record (tbPierPed) that the message uses, with its items.
struct TPedidoPier8 {
  QString Numero;
  QDateTime DtEmissao;
  QString Cnpj, Nome, Endereco, NumEnd, Bairro, Complemento, NomeCid, CodEst, Cep, Email;
  QString Transportadora, Contato, Cotacao;
  QList<TItemPedidoPier8> Itens;
};

// Carrier: CONTATO, or TRANSPORTADORA when the contact is blank, without its last word.
QString TransportadoraPier8(const QString& sContato, const QString& sTransportadora);
// Shipping mode: the last word of TRANSPORTADORA; empty when it holds no blank.
QString ModalidadePostagem(const QString& sTransportadora);
// The order date as the workstation writes it: short date, plus the time when not midnight.
QString DataPedidoPier8(const QDateTime& dtEmissao);

// The order document, serialised without white space.
QString MontaJsonPedido(const TPedidoPier8& pedido, const TConfigPier8& config);
