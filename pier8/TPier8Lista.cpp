#include "TPier8Lista.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include "NelAguarde.h"
#include "NelQuery.h"
#include "NelRecordSet.h"
#include "NelSqlTexto.h"

void CriaCamposPierPed(TNelRecordSet& t) {
  auto& d = t.FieldDefs();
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
}

void CriaCamposPierPedItens(TNelRecordSet& t) {
  auto& d = t.FieldDefs();
  d.Clear();
  d.Add("CODIGO", ftString, 15);
  d.Add("QTDE", ftFloat);
  d.Add("PESO", ftFloat);
  d.Add("NUMERO", ftString, 15);
}

void FiltraItensDoPedido(TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  tbPierPedItens.SetFiltered(false);
  tbPierPedItens.SetFilter(QStringLiteral("NUMERO = ") + QuotedStr(tbPierPed.FieldByName("NUMERO").AsString()));
  tbPierPedItens.SetFiltered(true);
}

namespace {
void PreparaVazio(TNelRecordSet& t, void (*criaCampos)(TNelRecordSet&)) {
  if (t.Active()) {
    t.EmptyDataSet();
  } else {
    criaCampos(t);
    t.CreateDataSet();
  }
}

// Order fields taken from the query, by name; XML comes from XML_NOTA.
const char* const kCamposPedido[] = {"NUMERO",         "DT_EMISSAO",  "CNPJ",      "NOME",       "ENDERECO", "NUM_END",
                                     "BAIRRO",         "COMPLEMENTO", "NOME_CID",  "COD_EST",    "CEP",      "EMAIL",
                                     "TRANSPORTADORA", "COTACAO",     "CHAVE_NFE", "STATUS_EDI", "FATURA",   "CONTATO"};
}  // namespace

namespace {
// The items of one order, one per code in the order first met: an order listed
// by both parts brings each code once with the pending quantity and once with
// the invoiced part's 0, and an order on two invoices brings its codes twice.
struct TItemPier8 {
  QVariant Codigo, Qtde, Peso;
};

class TItensDoPedido {
 public:
  void Soma(TNelRecordSet& qry) {
    const QVariant codigo = qry.FieldByName("CODIGO").AsVariant();
    const QVariant qtde = qry.FieldByName("QTDE").AsVariant();
    const QString chave = codigo.toString();
    const auto achado = FIndice.constFind(chave);
    if (achado == FIndice.cend()) {
      FIndice.insert(chave, FItens.size());
      FItens.append({codigo, qtde, qry.FieldByName("PESO").AsVariant()});
      return;
    }
    QVariant& soma = FItens[*achado].Qtde;
    if (!qtde.isNull()) soma = soma.isNull() ? qtde : QVariant(soma.toDouble() + qtde.toDouble());
  }
  void Grava(TNelRecordSet& tbPierPedItens, const QString& numero) {
    for (const TItemPier8& item : FItens) {
      tbPierPedItens.Append();
      tbPierPedItens.FieldByName("NUMERO").SetAsString(numero);
      tbPierPedItens.FieldByName("CODIGO").SetAsVariant(item.Codigo);
      tbPierPedItens.FieldByName("QTDE").SetAsVariant(item.Qtde);
      tbPierPedItens.FieldByName("PESO").SetAsVariant(item.Peso);
      tbPierPedItens.Post();
    }
    FItens.clear();
    FIndice.clear();
  }

 private:
  QList<TItemPier8> FItens;
  QHash<QString, qsizetype> FIndice;
};
}  // namespace

void DobraPedidosPier8(TNelRecordSet& qry, TNelRecordSet& tbPierPed, TNelRecordSet& tbPierPedItens) {
  PreparaVazio(tbPierPed, CriaCamposPierPed);
  PreparaVazio(tbPierPedItens, CriaCamposPierPedItens);
  TNelDataSetNotifyEvent afterScroll = std::move(tbPierPed.AfterScroll);
  tbPierPed.AfterScroll = nullptr;
  // The item set is filled unfiltered; the after-scroll at the end filters it again.
  tbPierPedItens.SetFiltered(false);
  auto reataca = [&] {
    tbPierPed.AfterScroll = afterScroll;
    tbPierPed.First();  // runs the event once: the items follow the first order
  };
  QString ultimo;
  bool primeiro = true;
  TItensDoPedido itens;
  try {
    TNelAguarde aguarde(tbPierPed, TNelAguarde::SemCursor);
    for (qry.First(); !qry.Eof(); qry.Next()) {
      const QString numero = qry.FieldByName("NUMERO").AsString();
      if (primeiro || numero != ultimo) {
        if (!primeiro) itens.Grava(tbPierPedItens, ultimo);
        tbPierPed.Append();
        tbPierPed.FieldByName("SEL").SetAsString(QStringLiteral("N"));
        for (const char* campo : kCamposPedido)
          tbPierPed.FieldByName(campo).SetAsVariant(qry.FieldByName(campo).AsVariant());
        tbPierPed.FieldByName("XML").SetAsVariant(qry.FieldByName("XML_NOTA").AsVariant());
        tbPierPed.Post();
        ultimo = numero;
        primeiro = false;
      } else if (tbPierPed.FieldByName("CHAVE_NFE").AsString().isEmpty() &&
                 !qry.FieldByName("CHAVE_NFE").AsString().isEmpty()) {
        // An order both pending and invoiced: the invoice fields come from
        // the invoiced row, whichever of its rows came first.
        tbPierPed.Edit();
        for (const char* campo : {"CHAVE_NFE", "FATURA"})
          tbPierPed.FieldByName(campo).SetAsVariant(qry.FieldByName(campo).AsVariant());
        tbPierPed.FieldByName("XML").SetAsVariant(qry.FieldByName("XML_NOTA").AsVariant());
        tbPierPed.Post();
      }
      itens.Soma(qry);
    }
    if (!primeiro) itens.Grava(tbPierPedItens, ultimo);
  } catch (...) {
    // The rows read so far stay, the current order's items with them.
    try {
      if (!primeiro) itens.Grava(tbPierPedItens, ultimo);
    } catch (...) {
    }
    reataca();
    throw;
  }
  reataca();
}

void ConsultaPedidosPier8(TNelDatabase* base, const TPier8Consulta& consulta, TNelRecordSet& tbPierPed,
                          TNelRecordSet& tbPierPedItens) {
  TNelQuery qry;
  qry.SetDatabase(base);
  // Emptied before the query runs, so a failing statement leaves no old rows behind.
  PreparaVazio(tbPierPed, CriaCamposPierPed);
  PreparaVazio(tbPierPedItens, CriaCamposPierPedItens);
  for (const QString& linha : consulta.MontaSQL()) qry.SQL().Add(linha);
  qry.Open();
  DobraPedidosPier8(qry, tbPierPed, tbPierPedItens);
  qry.Close();
}
