#include "Pier8Registros.h"

void CriaTabelasPier8(TNelRecordSet& ped, TNelRecordSet& itens) {
  TNelFieldDefs& d = ped.FieldDefs();
  d.Clear();
  d.Add("SEL", ftString, 1);
  d.Add("NUMERO", ftString, 15);
  d.Add("DT_EMISSAO", ftDateTime);
  d.Add("CNPJ", ftString, 18);
  d.Add("NOME", ftString, 80);
  d.Add("ENDERECO", ftString, 50);
  d.Add("NUM_END", ftString, 15);
  d.Add("BAIRRO", ftString, 35);
  d.Add("COMPLEMENTO", ftString, 50);
  d.Add("NOME_CID", ftString, 50);
  d.Add("COD_EST", ftString, 2);
  d.Add("CEP", ftString, 8);
  d.Add("EMAIL", ftString, 100);
  d.Add("TRANSPORTADORA", ftString, 80);
  d.Add("COTACAO", ftString, 1);
  d.Add("ALMOXARIFADO", ftString, 110);
  d.Add("CHAVE_NFE", ftString, 45);
  d.Add("XML", ftMemo);
  d.Add("STATUS_EDI", ftString, 1);
  d.Add("FATURA", ftString, 7);
  d.Add("CONTATO", ftString, 50);
  ped.CreateDataSet();
  TNelFieldDefs& i = itens.FieldDefs();
  i.Clear();
  i.Add("CODIGO", ftString, 15);
  i.Add("QTDE", ftFloat);
  i.Add("PESO", ftFloat);
  i.Add("NUMERO", ftString, 15);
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

QString StatusNoRegistro(TNelRecordSet& ped, const QString& sNumero) {
  for (ped.First(); !ped.Eof(); ped.Next())
    if (ped.FieldByName("NUMERO").AsString() == sNumero) return ped.FieldByName("STATUS_EDI").AsString();
  return QStringLiteral("?");
}
