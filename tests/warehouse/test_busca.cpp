// The three gatherings: their statements line by line, run on Firebird, and
// the folds, selection rules and filters of the pages' record sets.
#include "ArmazemTeste.h"

namespace {
using Busca = ArmazemTeste;

// Walks the whole set from First, so rows come in the set's own order and any filter on it
// applies. The cursor moves: a test that goes on to read a particular row has to Locate it again.
QStringList Coluna(TNelRecordSet& t, const char* campo) {
  QStringList valores;
  for (t.First(); !t.Eof(); t.Next()) valores << t.FieldByName(campo).AsString();
  return valores;
}

struct TFiltrosDeTeste {
  // The quote must come out doubled ('10''01') in the statement, and the blank before 01 must
  // survive into the comparison.
  TFiltroMercadorias mercadorias{"10'01", " 01"};
  // Values go in by position. The entry of three blanks adds no condition: the expected statement
  // goes straight from CREDOR to DEPOSITO.
  TFiltroNotasCompra notas{QDate(2026, 10, 2), QDate(2026, 11, 30), "000045871", "00050", "   ", " 01"};
  // The first two dates bound PED.DT_EMISSAO and the next two PED.ENTREGA. The empty string
  // between customer and order number adds no condition.
  TFiltroPedidos pedidos{
      QDate(2026, 10, 2), QDate(2026, 11, 30), QDate(2026, 11, 1), QDate(2026, 12, 31), "00011", "", "100003"};
};
}  // namespace

// Each statement is compared as a list of lines, so a moved line break or a lost trailing blank
// fails the test even where the SQL means the same.
TEST_F(Busca, StatementsLineByLine) {
  TFiltrosDeTeste filtros;
  EXPECT_EQ(motor->MontaSQLMercadorias(filtros.mercadorias),
            QStringList({"SELECT DISTINCT PROD.CODIGO, PROD.DESCRICAO, PROD.UNIDADE, PAITEN.BARRA,",
                         "PAITEN.COR, CADCOR.DESCRICAO AS DESC_COR", "FROM PRODUTO_001 PROD ",
                         "LEFT JOIN PA_ITEN_001 PAITEN ON (PROD.CODIGO = PAITEN.CODIGO)",
                         "LEFT JOIN CADCOR_001 CADCOR ON (PAITEN.COR = CADCOR.COR)", "WHERE PROD.ATIVO = 'S'",
                         "AND PAITEN.ATIVO = 'S'", "AND PAITEN.BARRA <> ''", "AND PROD.CODIGO = '10''01'",
                         "AND PAITEN.DEPOSITO = ' 01'"}));
  // The continuation lines of the item join are indented by exactly this many blanks.
  const QString quarenta(40, ' ');
  // Dates are written month first: 2 October 2026 becomes '10/02/2026'. Quantity and value are
  // summed per invoice, product and colour, so every column outside an aggregate has to be
  // repeated in GROUP BY.
  EXPECT_EQ(
      motor->MontaSQLNotasFiscaisCompra(filtros.notas),
      QStringList({"SELECT NOTAENTRA.DOCTO, NOTAENTRA.NOTAFISCAL, NOTAENTRA.SERIE, NOTAENTRA.CREDOR, "
                   "ENTIDADE.NOME, NOTAENTRA.DT_EMISSAO,",
                   "NFEITEN.CODIGO, MAX(NFEITEN.DESCRICAO) AS DESCRICAO, SUM(NFEITEN.QTDE) AS QTDE,",
                   "SUM(NFEITEN.VALOR) AS VALOR_UNIT, NOTAENTRA.VALOR, NFEITEN.COR, CADCOR.DESCRICAO AS DESC_COR ",
                   "FROM NOTA_ENTRA_001 NOTAENTRA ",
                   "LEFT JOIN NF_ENTRA_ITEN_001 NFEITEN ON (NOTAENTRA.NOTAFISCAL = NFEITEN.NUMERO AND ",
                   quarenta + "NOTAENTRA.CREDOR = NFEITEN.CODCRE AND", quarenta + "NOTAENTRA.SERIE = NFEITEN.SERIE)",
                   "LEFT JOIN ENTIDADE_001 ENTIDADE ON (NOTAENTRA.CREDOR = ENTIDADE.CODCLI)",
                   "LEFT JOIN CADCOR_001 CADCOR ON (CADCOR.COR = NFEITEN.COR)",
                   "WHERE ((NOTAENTRA.DOCTO <> '') OR (NOTAENTRA.DOCTO <> NULL))",
                   "AND NOTAENTRA.DT_EMISSAO >= '10/02/2026'", "AND NOTAENTRA.DT_EMISSAO <= '11/30/2026'",
                   "AND NFEITEN.CODIGO <> ''", "AND NOTAENTRA.NOTAFISCAL = '000045871'",
                   "AND NOTAENTRA.CREDOR = '00050'", "AND NFEITEN.DEPOSITO = ' 01'",
                   "GROUP BY NOTAENTRA.DOCTO, NOTAENTRA.NOTAFISCAL, NOTAENTRA.SERIE, NOTAENTRA.CREDOR, "
                   "ENTIDADE.NOME,",
                   "NOTAENTRA.DT_EMISSAO, NFEITEN.CODIGO, NOTAENTRA.VALOR, NOTAENTRA.DOCTO, NFEITEN.COR, "
                   "CADCOR.DESCRICAO",
                   "ORDER BY NOTAENTRA.DOCTO, NOTAENTRA.DT_EMISSAO, NFEITEN.CODIGO, NFEITEN.COR"}));
  // The BLOQUEIO and FINANCEIRO condition comes from no filter value, while each filled filter
  // adds one line of its own. The left joins keep an order whose invoice, carrier or postal code
  // has no row.
  EXPECT_EQ(motor->MontaSQLPedidos(filtros.pedidos),
            QStringList({"SELECT DISTINCT PED.STATUS AS STATUS_PED, PED.NOTA, NOTA.SERIE, NOTA.DT_EMISSAO AS "
                         "EMI_NOTA, PED.ENTREGA, NOTA.VALOR,",
                         "PED.NUMERO, PED.CODCLI, ENTIDADE.NOME AS NOME_CLI, ENTIDADE.CNPJ, CADCEP.CEP, ",
                         "CIDADE.COD_EST, CIDADE.NOME_CID, ENTIDADE.BAIRRO, ENTIDADE.ENDERECO, ENTIDADE.NUM_END,",
                         "ENTIDADE.COMPLEMENTO, PED.TAB_TRANS AS COD_TRANS, TABTRAN.NOME AS NOME_TRANS, TABTRAN.CGC "
                         "AS CNPJ_TRANS,",
                         "PEDITEN.CODIGO, PRODUTO.DESCRICAO AS DESC_PRODUTO, PEDITEN.QTDE, PEDITEN.QTDE_ORIG, "
                         "PEDITEN.PRECO,",
                         "PED.DT_EMISSAO AS EMI_PEDIDO, NOTA.STATUS AS STATUS_NOTA, PEDITEN.COR, CADCOR.DESCRICAO "
                         "AS DESC_COR, PEDITEN.TAM, ",
                         "PEDITEN.OBSERVACAO AS LOTE, PRODUTO.CUSTO",
                         "FROM PEDIDO_001 PED ",
                         "LEFT JOIN PED_ITEN_001 PEDITEN ON (PED.NUMERO = PEDITEN.NUMERO)",
                         "LEFT JOIN PRODUTO_001 PRODUTO ON (PRODUTO.CODIGO = PEDITEN.CODIGO)",
                         "LEFT JOIN ENTIDADE_001 ENTIDADE ON (PED.CODCLI = ENTIDADE.CODCLI)",
                         "LEFT JOIN TABTRAN_001 TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)",
                         "LEFT JOIN CADCEP_001 CADCEP ON (ENTIDADE.CEP = CADCEP.CEP)",
                         "LEFT JOIN CIDADE_001 CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)",
                         "LEFT JOIN NOTA_001 NOTA ON (PED.NOTA = NOTA.FATURA)",
                         "LEFT JOIN CADCOR_001 CADCOR ON (PEDITEN.COR = CADCOR.COR)",
                         "WHERE PED.DT_EMISSAO >= '10/02/2026'",
                         "AND PED.DT_EMISSAO <= '11/30/2026'",
                         "AND PED.ENTREGA >= '11/01/2026'",
                         "AND PED.ENTREGA <= '12/31/2026'",
                         "AND ((PED.BLOQUEIO = 1) AND (PED.FINANCEIRO = 1))",
                         "AND PED.CODCLI = '00011'",
                         "AND PED.NUMERO = '100003'",
                         "ORDER BY PED.NUMERO"}));
  // The arguments map in turn to CODIGO, COR, TAM, LOTE, DEPOSITO and TIPO. SUM without GROUP BY
  // gives one row even when nothing matches, with QTDE then NULL.
  EXPECT_EQ(
      motor->MontaSQLQtdeEstoque("1001", "001", "0", "L2611A", "01", "1"),
      QStringList({"SELECT SUM(QUANTIDADE) AS QTDE", "FROM PA_ITEN_001", "WHERE CODIGO = '1001'", "AND COR = '001'",
                   "AND TAM = '0'", "AND LOTE = 'L2611A'", "AND DEPOSITO = '01'", "AND TIPO = '1'"}));

  // The same filters run on Firebird (a leading blank is kept, so no deposit " 01").
  EXPECT_TRUE(motor->BuscaMercadorias(filtros.mercadorias).Mercadorias->IsEmpty());
  EXPECT_TRUE(motor->BuscaNotasFiscaisCompra(filtros.notas, progresso).Notas->IsEmpty());
  // Only the deposit changes, so the row found next shows that the leading blank alone made the
  // search above come back empty.
  filtros.notas.Deposito = "01";
  EXPECT_EQ(Coluna(*motor->BuscaNotasFiscaisCompra(filtros.notas, progresso).Notas, "CREDOR"), QStringList{"00050"});
  EXPECT_EQ(Coluna(*motor->BuscaPedidos(filtros.pedidos, progresso).Pedidos, "NUMERO"), QStringList{"100003"});
}

TEST_F(Busca, GoodsListActiveProductsWithBarcodes) {
  paginas->ConsultarMercadorias({"", "02"});
  // Product 1001 appears twice because DISTINCT covers the bar code and colour too: a row stands
  // for a product's bar-coded variant, not for the product.
  EXPECT_EQ(Coluna(paginas->CDSMercadorias, "CODIGO"), QStringList({"1001", "1001", "1002", "1007"}));
  paginas->ConsultarMercadorias({"", ""});
  const QStringList codigos = Coluna(paginas->CDSMercadorias, "CODIGO");
  EXPECT_FALSE(codigos.contains("1011"));  // inactive
  EXPECT_FALSE(codigos.contains("1012"));  // no bar code
  TNelRecordSet& m = paginas->CDSMercadorias;
  // Code and colour together pick the row. The ASSERT stops the test here, as the field checks
  // below would otherwise read some other row.
  ASSERT_TRUE(m.Locate("CODIGO;COR", QVariantList{"1008", "007"}));
  EXPECT_EQ(m.FieldByName("DESC_COR").AsString(), "Açafrão");
  // DIVISOR and SELECIONAR are not columns of the SELECT. They are filled in on the way to the
  // page, as 1 and unmarked.
  EXPECT_EQ(m.FieldByName("DIVISOR").AsFloat(), 1.0);
  EXPECT_EQ(m.FieldByName("SELECIONAR").AsString(), "N");
}

TEST_F(Busca, PurchaseInvoicesFoldByInvoiceAndItem) {
  TFiltroNotasCompra filtro;
  // A default filter sets no dates, number, supplier or deposit. The last argument is the title
  // given to a message box, as the refusal at the end of this test shows.
  ASSERT_TRUE(paginas->ConsultarNotasCompra(filtro, progresso, "Zandor EDI"));
  TNelRecordSet& notas = paginas->CDSNotaFiscais;
  // Invoices without a purchase order (empty or NULL) stay out.
  EXPECT_EQ(Coluna(notas, "NOTAFISCAL"), QStringList({"000045871", "000012034", "000045871"}));
  // The invoice number alone is not a key: 000045871 is listed twice above. Supplier and series
  // are needed to land on the right one.
  ASSERT_TRUE(notas.Locate("NOTAFISCAL;CREDOR;SERIE", QVariantList{"000045871", "00050", "1"}));
  TNelRecordSet& itens = paginas->CDSNotaItens;  // filtered to the current invoice
  // The items shown depend on the row current in notas, so the Locate above has to come first.
  // 1001 counts twice, once per colour.
  EXPECT_EQ(Coluna(itens, "CODIGO"), QStringList({"1001", "1001", "1004"}));
  ASSERT_TRUE(itens.Locate("CODIGO;COR", QVariantList{"1001", "001"}));
  EXPECT_EQ(itens.FieldByName("QTDE").AsFloat(), 120.0);       // two lines of one product and colour
  EXPECT_EQ(itens.FieldByName("VALOR_UNIT").AsFloat(), 25.0);  // their values summed
  EXPECT_EQ(itens.FieldByName("VALOR").AsFloat(), 3120.0);     // the invoice total

  // Unmarking an invoice unmarks all its items; marking marks them.
  EXPECT_TRUE(TArmazemPaginas::Marca(notas, true));
  // Coluna moves only the item cursor. The invoice stays current, so both checks see the same
  // three items.
  EXPECT_EQ(Coluna(itens, "SELECIONAR"), QStringList({"S", "S", "S"}));
  EXPECT_TRUE(TArmazemPaginas::Marca(notas, false));
  EXPECT_EQ(Coluna(itens, "SELECIONAR"), QStringList({"N", "N", "N"}));

  // The deposit is still empty, and stock synchronisation needs one. The call answers false and
  // tells the operator why.
  filtro.SincEstoque = true;
  EXPECT_FALSE(paginas->ConsultarNotasCompra(filtro, progresso, "Zandor EDI"));
  // Exactly one box also means the successful query earlier in this test showed none. The ASSERT
  // protects the index used next.
  ASSERT_EQ(home.Dialogos().Registro.size(), 1);
  EXPECT_EQ(home.Dialogos().Registro[0].Texto,
            "Depósito Inválido. Necessário informar o depósito de entrada para sincronizar o estoque.");
  EXPECT_EQ(home.Dialogos().Registro[0].Titulo, "Zandor EDI");
}

TEST_F(Busca, OrdersFoldIntoOrdersItemsAndInvoices) {
  // With an empty filter the orders are limited only by the statement's fixed conditions, which is
  // why the blocked order below is still left out.
  paginas->ConsultarPedidos({}, progresso);
  TNelRecordSet& pedidos = paginas->CDSPedidos;
  TNelRecordSet& itens = paginas->CDSItensPedido;
  TNelRecordSet& notas = paginas->CDSNotasPedido;
  EXPECT_FALSE(Coluna(pedidos, "NUMERO").contains("100009"));  // blocked

  // One product in two colours and a second size: one item, quantities summed, the first colour kept.
  ASSERT_TRUE(pedidos.Locate("NUMERO", "100015"));
  // The items follow the order located just above, in the same way as invoice items follow their
  // invoice.
  EXPECT_EQ(Coluna(itens, "CODIGO"), QStringList{"1001"});
  // These fields are read without a Locate: the order has a single item, so the cursor is still on
  // it after Coluna has walked the set.
  EXPECT_EQ(itens.FieldByName("QTDE").AsFloat(), 12.0);
  EXPECT_EQ(itens.FieldByName("COR").AsString(), "001");
  EXPECT_EQ(itens.FieldByName("ESTOQUE").AsFloat(), 120.0);                   // deposit 01, size 0, lot L2611A
  EXPECT_EQ(pedidos.FieldByName("DT_EMISSAO").AsDate(), QDate(2026, 12, 1));  // the day of the query

  // Invoices: none for an order without one; one row for two orders on one invoice.
  EXPECT_FALSE(notas.Locate("NUMERO", "100015"));
  ASSERT_TRUE(notas.Locate("FATURA", "0000106"));
  // Orders 100013 and 100014 share this invoice. The row keeps the number of the first, so the
  // search for 100014 finds nothing.
  EXPECT_EQ(notas.FieldByName("NUMERO").AsString(), "100013");
  EXPECT_FALSE(notas.Locate("NUMERO", "100014"));
  EXPECT_EQ(notas.FieldByName("VOLUMES").AsInteger(), 1);

  // The lot keeps its length; a lot with trailing blanks finds its stock.
  ASSERT_TRUE(pedidos.Locate("NUMERO", "100003"));
  ASSERT_TRUE(itens.Locate("CODIGO", "1010"));
  EXPECT_EQ(itens.FieldByName("LOTE").AsString(), "L2605C");
  EXPECT_EQ(itens.FieldByName("ESTOQUE").AsFloat(), 33.0);
}

// The order query fills ESTOQUE for its items; this test holds each figure against a separate
// lookup, so the two ways of reading stock cannot drift apart.
TEST_F(Busca, StockOfAllItemsEqualsTheOneByOneLookup) {
  paginas->ConsultarPedidos({}, progresso);
  TNelClientDataSet itens;
  // A clone has its own cursor over the same rows. Reset as it is here, it does not carry the
  // filter to the current order, so the loop sees the items of all orders.
  itens.CloneCursor(paginas->CDSItensPedido, true);
  int comEstoque = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // Size 0, deposit 01 and type 1 are constants here, so ESTOQUE has to be taken for those same
    // values whatever size the order line has.
    const double umPorUm =
        motor->BuscaQtdeEstoque(itens.FieldByName("CODIGO").AsString(), itens.FieldByName("COR").AsString(), "0",
                                itens.FieldByName("LOTE").AsString(), "01", "1");
    EXPECT_EQ(itens.FieldByName("ESTOQUE").AsFloat(), umPorUm) << itens.FieldByName("NUMERO").AsString().toStdString();
    // The comparison adds 1 for an item with stock and 0 otherwise.
    comEstoque += umPorUm > 0;
  }
  // Without this the test would also pass on an empty set, or if both ways answered zero
  // throughout.
  EXPECT_GT(comEstoque, 5);
}

TEST_F(Busca, SentOrdersRefuseTheMarkSilently) {
  paginas->ConsultarPedidos({}, progresso);
  TNelRecordSet& pedidos = paginas->CDSPedidos;
  // Marca returns the rows that refused the mark. They come back in ascending order, not in the
  // order asked for, and 100001 is missing because it accepted.
  EXPECT_EQ(Marca(pedidos, "NUMERO", {"100008", "100007", "100001"}), QStringList({"100007", "100008"}));
  ASSERT_TRUE(pedidos.Locate("NUMERO", "100008"));
  EXPECT_EQ(pedidos.FieldByName("SELECIONAR").AsString(), "N");
  ASSERT_TRUE(pedidos.Locate("NUMERO", "100001"));
  // Marking an order marks its items as well.
  EXPECT_EQ(Coluna(paginas->CDSItensPedido, "SELECIONAR"), QStringList({"S", "S", "S"}));
  EXPECT_TRUE(home.Dialogos().Registro.isEmpty());

  // A row the operator sent back can be marked; an invoice already confirmed cannot.
  Executa("UPDATE PEDIDO_001 SET STATUS = 'RETORNO' WHERE NUMERO = '100016'");
  // The status was changed in the database, so the set has to be queried again. The reference
  // pedidos stays valid, as the page's own member is refilled.
  paginas->ConsultarPedidos({}, progresso);
  EXPECT_TRUE(Marca(pedidos, "NUMERO", {"100016"}).isEmpty());
  // Invoice 0000103 refuses the mark and 0000101 takes it, so the answer holds the refused one
  // alone.
  EXPECT_EQ(Marca(paginas->CDSNotasPedido, "FATURA", {"0000103", "0000101"}), QStringList{"0000103"});
}
