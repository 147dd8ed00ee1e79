/*
 * Builds the order and item record sets in memory for the tests, fills them and reads a status
 * back. The sets must be created before an order is added, because adding only appends records.
 * Items belong to their order through NUMERO alone.
 */
#include "Pier8Registros.h"

#include "TPier8Lista.h"

void CriaTabelasPier8(TNelRecordSet& ped, TNelRecordSet& itens) {
  // The page's own field lists, as "Consultar" creates them.
  CriaCamposPierPed(ped);
  ped.CreateDataSet();
  CriaCamposPierPedItens(itens);
  itens.CreateDataSet();
}

void AdicionaPedido(TNelRecordSet& ped, TNelRecordSet& itens, const TPedidoTeste& p) {
  ped.Append();
  auto S = [&](const char* campo, const QString& v) { ped.FieldByName(campo).SetAsString(v); };
  S("SEL", p.Sel);
  S("NUMERO", p.Numero);
  ped.FieldByName("DT_EMISSAO").SetAsDateTime(p.Emissao);
  S("CNPJ", "12.345.678/0001-90");
  S("NOME", p.Nome);
  S("ENDERECO", "RUA DAS FLORES");
  S("NUM_END", "100");
  S("BAIRRO", "CENTRO");
  S("COMPLEMENTO", "SALA 2");
  S("NOME_CID", QString::fromUtf8("SÃO PAULO"));
  S("COD_EST", "SP");
  S("CEP", "01001000");
  S("EMAIL", "compras@cliente.com.br");
  S("TRANSPORTADORA", p.Transportadora);
  S("COTACAO", "N");
  S("CHAVE_NFE", p.Chave);
  S("XML", p.Xml);
  // An empty status is not written, so the field stays as Append left it, like an order not yet
  // sent.
  if (!p.Status.isEmpty()) S("STATUS_EDI", p.Status);
  S("CONTATO", p.Contato);
  ped.Post();
  for (const TItemTeste& item : p.Itens) {
    itens.Append();
    itens.FieldByName("CODIGO").SetAsString(item.Codigo);
    itens.FieldByName("QTDE").SetAsFloat(item.Qtde);
    itens.FieldByName("PESO").SetAsFloat(item.Peso);
    itens.FieldByName("NUMERO").SetAsString(p.Numero);
    itens.Post();
  }
}

// Moves the record set's cursor: it ends on the order found, or past the last record when "?" is
// returned.
QString StatusNoRegistro(TNelRecordSet& ped, const QString& sNumero) {
  for (ped.First(); !ped.Eof(); ped.Next())
    if (ped.FieldByName("NUMERO").AsString() == sNumero) return ped.FieldByName("STATUS_EDI").AsString();
  return QStringLiteral("?");
}
