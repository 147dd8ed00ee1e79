// The statements of the three gatherings and of the stock lookup, line for
// line, with every filter value quoted.
#include "NelSqlTexto.h"
#include "untCorpEM.h"

namespace {
QString Q(const QString& v) { return QuotedStr(v); }
// Firebird reads a date written with slashes as month first, so the fourth day of March must go
// out as 03/04 and the year. The date has to be valid: an invalid QDate turns into an empty text.
QString QData(const QDate& d) { return Q(d.toString(QStringLiteral("MM/dd/yyyy"))); }
// A filter of blanks alone counts as not given. The test trims only its own copy, so a filter that
// is used goes into the statement with its blanks.
bool Definido(const QString& filtro) { return !filtro.trimmed().isEmpty(); }
// Only indents the continued join conditions; it has no effect on the result.
const QString kQuarentaBrancos(40, QLatin1Char(' '));
}  // namespace

// The conditions on PAITEN in the WHERE drop products without a matching PA_ITEN row, in spite of
// the LEFT JOIN. CADCOR stays optional: a colour it lacks leaves DESC_COR null. DISTINCT reduces a
// product held in several warehouses with the same colour and barcode to one row.
QStringList TCorpEM::MontaSQLMercadorias(const TFiltroMercadorias& filtro) const {
  QStringList sql{
      QStringLiteral("SELECT DISTINCT PROD.CODIGO, PROD.DESCRICAO, PROD.UNIDADE, PAITEN.BARRA,"),
      QStringLiteral("PAITEN.COR, CADCOR.DESCRICAO AS DESC_COR"),
      QStringLiteral("FROM ") + DBLocal(QStringLiteral("PRODUTO")) + QStringLiteral(" PROD "),
      QStringLiteral("LEFT JOIN ") + DBLocal(QStringLiteral("PA_ITEN")) +
          QStringLiteral(" PAITEN ON (PROD.CODIGO = PAITEN.CODIGO)"),
      QStringLiteral("LEFT JOIN ") + DBLocal(QStringLiteral("CADCOR")) +
          QStringLiteral(" CADCOR ON (PAITEN.COR = CADCOR.COR)"),
      QStringLiteral("WHERE PROD.ATIVO = ") + Q(QStringLiteral("S")),
      QStringLiteral("AND PAITEN.ATIVO = ") + Q(QStringLiteral("S")),
      QStringLiteral("AND PAITEN.BARRA <> ") + Q(QString()),
  };
  // The optional conditions extend the WHERE above, so each must begin with AND.
  if (Definido(filtro.Codigo)) sql << QStringLiteral("AND PROD.CODIGO = ") + Q(filtro.Codigo);
  if (Definido(filtro.Deposito)) sql << QStringLiteral("AND PAITEN.DEPOSITO = ") + Q(filtro.Deposito);
  return sql;
}

// Gives one row per invoice, code and colour, the shape BuscaNotasFiscaisCompra folds: two lines
// of one code and colour with 4 and 6 come back as a single row with 10. MAX on the item
// description keeps lines whose wording differs from splitting that group. Both ends of the date
// range are included.
QStringList TCorpEM::MontaSQLNotasFiscaisCompra(const TFiltroNotasCompra& filtro) const {
  QStringList sql{
      QStringLiteral("SELECT NOTAENTRA.DOCTO, NOTAENTRA.NOTAFISCAL, NOTAENTRA.SERIE, NOTAENTRA.CREDOR, "
                     "ENTIDADE.NOME, NOTAENTRA.DT_EMISSAO,"),
      QStringLiteral("NFEITEN.CODIGO, MAX(NFEITEN.DESCRICAO) AS DESCRICAO, SUM(NFEITEN.QTDE) AS QTDE,"),
      QStringLiteral("SUM(NFEITEN.VALOR) AS VALOR_UNIT, NOTAENTRA.VALOR, NFEITEN.COR, CADCOR.DESCRICAO AS DESC_COR "),
      QStringLiteral("FROM ") + DBLocal(QStringLiteral("NOTA_ENTRA")) + QStringLiteral(" NOTAENTRA "),
      QStringLiteral("LEFT JOIN ") + DBLocal(QStringLiteral("NF_ENTRA_ITEN")) +
          QStringLiteral(" NFEITEN ON (NOTAENTRA.NOTAFISCAL = NFEITEN.NUMERO AND "),
      kQuarentaBrancos + QStringLiteral("NOTAENTRA.CREDOR = NFEITEN.CODCRE AND"),
      kQuarentaBrancos + QStringLiteral("NOTAENTRA.SERIE = NFEITEN.SERIE)"),
      QStringLiteral("LEFT JOIN ") + DBLocal(QStringLiteral("ENTIDADE")) +
          QStringLiteral(" ENTIDADE ON (NOTAENTRA.CREDOR = ENTIDADE.CODCLI)"),
      QStringLiteral("LEFT JOIN ") + DBLocal(QStringLiteral("CADCOR")) +
          QStringLiteral(" CADCOR ON (CADCOR.COR = NFEITEN.COR)"),
      QStringLiteral("WHERE ((NOTAENTRA.DOCTO <> ") + Q(QString()) + QStringLiteral(") OR (NOTAENTRA.DOCTO <> NULL))"),
      QStringLiteral("AND NOTAENTRA.DT_EMISSAO >= ") + QData(filtro.EmissaoDe),
      QStringLiteral("AND NOTAENTRA.DT_EMISSAO <= ") + QData(filtro.EmissaoAte),
      QStringLiteral("AND NFEITEN.CODIGO <> ") + Q(QString()),
  };
  if (Definido(filtro.NotaFiscal)) sql << QStringLiteral("AND NOTAENTRA.NOTAFISCAL = ") + Q(filtro.NotaFiscal);
  if (Definido(filtro.Fornecedor)) sql << QStringLiteral("AND NOTAENTRA.CREDOR = ") + Q(filtro.Fornecedor);
  if (Definido(filtro.OrdemCompra)) sql << QStringLiteral("AND NOTAENTRA.DOCTO = ") + Q(filtro.OrdemCompra);
  // Applied before the grouping, so the sums then cover only the items of this warehouse.
  if (Definido(filtro.Deposito)) sql << QStringLiteral("AND NFEITEN.DEPOSITO = ") + Q(filtro.Deposito);
  // Must follow the last condition. Every selected column that is not inside MAX or SUM has to be
  // listed here, or the server refuses the statement.
  sql << QStringLiteral(
             "GROUP BY NOTAENTRA.DOCTO, NOTAENTRA.NOTAFISCAL, NOTAENTRA.SERIE, NOTAENTRA.CREDOR, "
             "ENTIDADE.NOME,")
      << QStringLiteral(
             "NOTAENTRA.DT_EMISSAO, NFEITEN.CODIGO, NOTAENTRA.VALOR, NOTAENTRA.DOCTO, NFEITEN.COR, "
             "CADCOR.DESCRICAO")
      << QStringLiteral("ORDER BY NOTAENTRA.DOCTO, NOTAENTRA.DT_EMISSAO, NFEITEN.CODIGO, NFEITEN.COR");
  return sql;
}

// Gives one row per order item, with client, carrier and invoice repeated on each. The fixed and
// optional conditions test PED alone, so the LEFT JOINs keep an order that has no items or no
// invoice, with nulls in those columns. The aliases are the names BuscaPedidos reads: STATUS_PED
// and STATUS_NOTA keep two STATUS columns apart, and LOTE is the item's OBSERVACAO.
QStringList TCorpEM::MontaSQLPedidos(const TFiltroPedidos& filtro) const {
  // resto must begin with a blank, or the table name and its alias would run together. The joins
  // are order-bound too: CIDADE is reached through CADCEP, and CADCEP through ENTIDADE.
  auto junta = [this](const char* tabela, const char* resto) {
    return QStringLiteral("LEFT JOIN ") + DBLocal(QString::fromLatin1(tabela)) + QString::fromLatin1(resto);
  };
  QStringList sql{
      QStringLiteral("SELECT DISTINCT PED.STATUS AS STATUS_PED, PED.NOTA, NOTA.SERIE, NOTA.DT_EMISSAO AS EMI_NOTA, "
                     "PED.ENTREGA, NOTA.VALOR,"),
      QStringLiteral("PED.NUMERO, PED.CODCLI, ENTIDADE.NOME AS NOME_CLI, ENTIDADE.CNPJ, CADCEP.CEP, "),
      QStringLiteral("CIDADE.COD_EST, CIDADE.NOME_CID, ENTIDADE.BAIRRO, ENTIDADE.ENDERECO, ENTIDADE.NUM_END,"),
      QStringLiteral("ENTIDADE.COMPLEMENTO, PED.TAB_TRANS AS COD_TRANS, TABTRAN.NOME AS NOME_TRANS, TABTRAN.CGC AS "
                     "CNPJ_TRANS,"),
      QStringLiteral("PEDITEN.CODIGO, PRODUTO.DESCRICAO AS DESC_PRODUTO, PEDITEN.QTDE, PEDITEN.QTDE_ORIG, "
                     "PEDITEN.PRECO,"),
      QStringLiteral("PED.DT_EMISSAO AS EMI_PEDIDO, NOTA.STATUS AS STATUS_NOTA, PEDITEN.COR, CADCOR.DESCRICAO AS "
                     "DESC_COR, PEDITEN.TAM, "),
      QStringLiteral("PEDITEN.OBSERVACAO AS LOTE, PRODUTO.CUSTO"),
      QStringLiteral("FROM ") + DBLocal(QStringLiteral("PEDIDO")) + QStringLiteral(" PED "),
      junta("PED_ITEN", " PEDITEN ON (PED.NUMERO = PEDITEN.NUMERO)"),
      junta("PRODUTO", " PRODUTO ON (PRODUTO.CODIGO = PEDITEN.CODIGO)"),
      junta("ENTIDADE", " ENTIDADE ON (PED.CODCLI = ENTIDADE.CODCLI)"),
      junta("TABTRAN", " TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)"),
      junta("CADCEP", " CADCEP ON (ENTIDADE.CEP = CADCEP.CEP)"),
      junta("CIDADE", " CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)"),
      junta("NOTA", " NOTA ON (PED.NOTA = NOTA.FATURA)"),
      junta("CADCOR", " CADCOR ON (PEDITEN.COR = CADCOR.COR)"),
      QStringLiteral("WHERE PED.DT_EMISSAO >= ") + QData(filtro.EmissaoDe),
      QStringLiteral("AND PED.DT_EMISSAO <= ") + QData(filtro.EmissaoAte),
      QStringLiteral("AND PED.ENTREGA >= ") + QData(filtro.EntregaDe),
      QStringLiteral("AND PED.ENTREGA <= ") + QData(filtro.EntregaAte),
      QStringLiteral("AND ((PED.BLOQUEIO = 1) AND (PED.FINANCEIRO = 1))"),
  };
  if (Definido(filtro.Cliente)) sql << QStringLiteral("AND PED.CODCLI = ") + Q(filtro.Cliente);
  if (Definido(filtro.Nota)) sql << QStringLiteral("AND PED.NOTA = ") + Q(filtro.Nota);
  if (Definido(filtro.Pedido)) sql << QStringLiteral("AND PED.NUMERO = ") + Q(filtro.Pedido);
  // Keeps the rows of an order together and makes BuscaPedidos append the orders by number.
  sql << QStringLiteral("ORDER BY PED.NUMERO");
  return sql;
}

// All six conditions are always present: a blank argument is compared like any other value and not
// skipped as in the filters above. The caller therefore has to pass the exact colour, size, lot,
// warehouse and type.
QStringList TCorpEM::MontaSQLQtdeEstoque(const QString& sCodigo, const QString& sCor, const QString& sTam,
                                         const QString& sLote, const QString& sDeposito, const QString& sTipo) const {
  return {
      QStringLiteral("SELECT SUM(QUANTIDADE) AS QTDE"), QStringLiteral("FROM ") + DBLocal(QStringLiteral("PA_ITEN")),
      QStringLiteral("WHERE CODIGO = ") + Q(sCodigo),   QStringLiteral("AND COR = ") + Q(sCor),
      QStringLiteral("AND TAM = ") + Q(sTam),           QStringLiteral("AND LOTE = ") + Q(sLote),
      QStringLiteral("AND DEPOSITO = ") + Q(sDeposito), QStringLiteral("AND TIPO = ") + Q(sTipo)};
}
