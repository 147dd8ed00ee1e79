// "Consultar" on the demo ERP: the statement runs on Firebird and its rows
// fold into one record per order and one per item.
#include <gtest/gtest.h>

#include "NelDemo.h"
#include "NelPastas.h"
#include "NelQuery.h"
#include "NelTestSupport.h"
#include "TPier8Pagina.h"
#include "untDMEDI.h"
#include "untInicio.h"

namespace {
class Dobra : public ::testing::Test {
 protected:
  void SetUp() override {
    CriaBaseDemo(home.Caminho());
    ASSERT_TRUE(dados.ConectaBase(CaminhoNaHome("EDI.ini")));
    pagina = std::make_unique<TPier8Pagina>(dados.NelDatabase);
    ASSERT_TRUE(GaranteCampoStatusEdi(dados.NelDatabase, pagina->Tabelas));
  }

  // Order number -> "CODIGO:QTDE" of its items, in record order.
  QMap<QString, QStringList> Consulta(int pedidos, int envio = 0) {
    TFiltroPier8 filtro;
    filtro.Pedidos = pedidos;
    filtro.Envio = envio;
    pagina->ConsultaPedidos(filtro);
    QMap<QString, QStringList> lista;
    TNelRecordSet& ped = pagina->tbPierPed;
    for (ped.First(); !ped.Eof(); ped.Next()) {
      QStringList& itens = lista[ped.FieldByName("NUMERO").AsString()];
      TNelRecordSet& it = pagina->tbPierPedItens;
      for (it.First(); !it.Eof(); it.Next())
        itens << it.FieldByName("CODIGO").AsString() + ":" + QString::number(it.FieldByName("QTDE").AsFloat());
    }
    return lista;
  }

  void Executa(const QString& sql) {
    TNelQuery q;
    q.SetDatabase(dados.NelDatabase);
    q.SQL().Add(sql);
    q.ExecSQL();
    dados.NelDatabase->CommitRetaining();
  }

  TPastaTeste home;
  TDMEDI dados;
  std::unique_ptr<TPier8Pagina> pagina;
};
}  // namespace

TEST_F(Dobra, PendingOrdersListOnlyItemsWithNothingInvoiced) {
  const auto lista = Consulta(1);
  ASSERT_EQ(lista.value("100001").size(), 3);
  EXPECT_EQ(lista.value("100004"), (QStringList{"1004:10", "1007:4"}));  // the partly invoiced line is gone
  EXPECT_EQ(lista.value("100005"), QStringList{"1006:12"});              // QTDE_F NULL: not pending
  EXPECT_FALSE(lista.contains("100006"));                                // wholly invoiced
  for (const QString& n : lista.keys()) EXPECT_LT(n, "100017");          // blocked orders stay out
}

TEST_F(Dobra, InvoicedOrdersNeedTheirXmlAndCarryEachItemOnce) {
  const auto lista = Consulta(2);
  // The order's two items, each once with quantity 0, although the invoice has two product lines.
  QStringList itens = lista.value("100006");
  itens.sort();
  EXPECT_EQ(itens, (QStringList{"1001:0", "1009:0"}));
  EXPECT_FALSE(lista.contains("100008"));  // invoiced, but no XML stored
  TNelRecordSet& ped = pagina->tbPierPed;
  ASSERT_TRUE(ped.Locate("NUMERO", "100006"));
  EXPECT_FALSE(ped.FieldByName("CHAVE_NFE").AsString().isEmpty());
  EXPECT_TRUE(ped.FieldByName("XML").AsString().contains(QString::fromUtf8("Estação Verão")));
  EXPECT_EQ(ped.FieldByName("FATURA").AsString().size(), 7);
}

// 100004 is both pending (two lines) and partly invoiced (one line, 8 of 20):
// each item once, the pending ones with their quantity.
TEST_F(Dobra, AnOrderBothPendingAndInvoicedTakesTheInvoiceFieldsOfItsInvoicedRow) {
  auto lista = Consulta(0);
  QStringList itens = lista.value("100004");
  itens.sort();
  EXPECT_EQ(itens, (QStringList{"1001:0", "1004:10", "1007:4"}));
  TNelRecordSet& ped = pagina->tbPierPed;
  ASSERT_TRUE(ped.Locate("NUMERO", "100004"));
  EXPECT_EQ(ped.FieldByName("FATURA").AsString(), "0000101");
  EXPECT_EQ(ped.FieldByName("CHAVE_NFE").AsString(), "35261131415926000171550010000001011102939013");
  EXPECT_FALSE(ped.FieldByName("XML").AsString().isEmpty());
}

TEST_F(Dobra, SendStateFiltersAndASecondRunStartsAfresh) {
  Executa("UPDATE PEDIDO_001 SET STATUS_EDI = '1' WHERE NUMERO = '100001'");
  Executa("UPDATE PEDIDO_001 SET STATUS_EDI = '' WHERE NUMERO = '100002'");
  EXPECT_EQ(Consulta(1, 1).keys(), QStringList{"100001"});
  const auto naoEnviados = Consulta(1, 2);
  EXPECT_FALSE(naoEnviados.contains("100001"));
  EXPECT_TRUE(naoEnviados.contains("100002"));  // empty and NULL alike
  EXPECT_TRUE(naoEnviados.contains("100003"));

  // Ticks do not survive a new "Consultar", nor do the first run's records.
  pagina->SelecionaTodos();
  const int pedidos = pagina->tbPierPed.RecordCount();
  ASSERT_GT(pedidos, 0);
  Consulta(1, 2);
  EXPECT_EQ(pagina->tbPierPed.RecordCount(), pedidos);
  for (pagina->tbPierPed.First(); !pagina->tbPierPed.Eof(); pagina->tbPierPed.Next())
    EXPECT_EQ(pagina->tbPierPed.FieldByName("SEL").AsString(), "N");
}

// The statements of the page's three search buttons run as they stand, on the tables of the company chosen.
TEST_F(Dobra, SearchStatementsRunOnTheChosenCompanysTables) {
  for (const QString empresa : {"_001", "_002"}) {
    pagina->Tabelas.FEmpresaPat = empresa;
    const QString outra = empresa == "_001" ? "_002" : "_001";
    for (const QStringList& sql :
         {pagina->SqlPesquisaCliente(), pagina->SqlPesquisaPedido(), pagina->SqlPesquisaNota()}) {
      const QString texto = sql.join('\n');
      EXPECT_TRUE(texto.contains(empresa) && !texto.contains(outra)) << texto.toStdString();
      TNelQuery q;
      q.SetDatabase(dados.NelDatabase);
      for (const QString& linha : sql) q.SQL().Add(linha);
      q.Open();
      EXPECT_FALSE(q.IsEmpty()) << texto.toStdString();
    }
  }
}
