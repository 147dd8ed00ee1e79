/*
 * Builds the text of the order query as a list of SQL lines, without running it. MontaSQL writes
 * the pending part, the invoiced part or both, and each part puts its own SELECT and WHERE around
 * shared joins and filters. The order of the pieces matters: the joins use the alias PED, so they
 * follow its declaration, and the filters start with AND, so they follow a WHERE. Both parts
 * select matching columns in the same positions, which the UNION needs.
 */
#include "TPier8Consulta.h"

#include "NelSqlTexto.h"

namespace {
QString Q(const QString& v) { return QuotedStr(v); }
// Month first, unlike the day first of the command line: 5 March 2024 is written as 03/05/2024.
QString QData(const QDate& d) { return Q(d.toString(QStringLiteral("MM/dd/yyyy"))); }

// Must go on starting with "SELECT": MontaSQLFaturados cuts those six letters with mid(6) and puts
// "SELECT DISTINCT" in their place.
const QString kLinha1 = QStringLiteral(
    "SELECT PED.NUMERO, PED.DT_EMISSAO, CLIENTE.CNPJ, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.NUM_END, "
    "CLIENTE.BAIRRO, ");
const QString kLinha2 = QStringLiteral(
    "CLIENTE.COMPLEMENTO, CIDADE.NOME_CID, CIDADE.COD_EST, CADCEP.CEP, CLIENTE.EMAIL, TABTRAN.NOME AS "
    "TRANSPORTADORA, ");
}  // namespace

TPier8Consulta::TPier8Consulta(TFiltroPier8 filtro, TDBLocal dbLocal)
    : FFiltro(std::move(filtro)), T(std::move(dbLocal)) {}

void TPier8Consulta::FiltrosComuns(QStringList& sql) const {
  if (FFiltro.Envio == 1) sql << QStringLiteral("AND PED.STATUS_EDI IN ('1','2')");
  // The fallback equals the value compared with, so an order whose status is NULL passes; a plain
  // comparison would leave it out.
  if (FFiltro.Envio == 2)
    sql << QStringLiteral("AND COALESCE(PED.STATUS_EDI,") + Q({}) + QStringLiteral(") = ") + Q({});
  if (!FFiltro.Cliente.trimmed().isEmpty()) sql << QStringLiteral("AND PED.CODCLI = ") + Q(FFiltro.Cliente);
  if (!FFiltro.Nota.trimmed().isEmpty()) sql << QStringLiteral("AND PED.NOTA = ") + Q(FFiltro.Nota);
  if (!FFiltro.Pedido.trimmed().isEmpty()) sql << QStringLiteral("AND PED.NUMERO = ") + Q(FFiltro.Pedido);
}

// LEFT joins keep an order whose client, postcode, city or carrier has no record; those columns
// then come back NULL. The city is reached through CADCEP, so a client whose postcode is not there
// gets neither CEP nor city.
void TPier8Consulta::JuncoesCliente(QStringList& sql) const {
  sql << QStringLiteral("LEFT JOIN ") + T("ENTIDADE") + QStringLiteral(" CLIENTE ON (PED.CODCLI = CLIENTE.CODCLI)")
      << QStringLiteral("LEFT JOIN ") + T("CADCEP") + QStringLiteral(" CADCEP ON (CLIENTE.CEP = CADCEP.CEP)")
      << QStringLiteral("LEFT JOIN ") + T("CIDADE") + QStringLiteral(" CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)")
      << QStringLiteral("LEFT JOIN ") + T("TABTRAN") + QStringLiteral(" TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)");
}

void TPier8Consulta::JuncoesItens(QStringList& sql) const {
  sql << QStringLiteral("LEFT JOIN ") + T("PED_ITEN") + QStringLiteral(" PED_ITEN ON (PED.NUMERO = PED_ITEN.NUMERO)")
      << QStringLiteral("LEFT JOIN ") + T("PRODUTO") + QStringLiteral(" PROD ON (PROD.CODIGO = PED_ITEN.CODIGO)");
}

void TPier8Consulta::MontaSQLPendentes(QStringList& sql) const {
  // One row per item code of the order, with the quantities of its lines that
  // have nothing invoiced summed: grouped by code and quantity, two equal
  // lines would become one row (and half the quantity would reach the service).
  sql << kLinha1 << kLinha2
      << Q("N") +
             QStringLiteral(" AS COTACAO, PED_ITEN.CODIGO, SUM(PED_ITEN.QTDE) AS QTDE, PROD.PESO, PED.STATUS_EDI, ")
      << Q({}) + QStringLiteral("AS XML_NOTA, ") + Q({}) + QStringLiteral(" AS CHAVE_NFE, ") + Q({}) +
             QStringLiteral(" AS FATURA, TABTRAN.CONTATO ")
      << QStringLiteral("FROM ") + T("PEDIDO") + QStringLiteral(" PED ");
  JuncoesItens(sql);
  JuncoesCliente(sql);
  sql << QStringLiteral("WHERE PED.DT_EMISSAO >= ") + QData(FFiltro.De)
      << QStringLiteral("AND PED.DT_EMISSAO <= ") + QData(FFiltro.Ate) << QStringLiteral("AND PED.BLOQUEIO = ") + Q("1")
      << QStringLiteral("AND PED.FINANCEIRO = ") + Q("1")
      // A line is pending when nothing of it is invoiced (NULL is not zero).
      << QStringLiteral("AND PED_ITEN.QTDE_F = 0");
  FiltrosComuns(sql);
  // The list repeats each selected column that is neither a constant nor the SUM, so a column
  // added to kLinha1 or kLinha2 belongs here too.
  sql << QStringLiteral(
             "GROUP BY PED.NUMERO, PED.DT_EMISSAO, CLIENTE.CNPJ, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.NUM_END, ")
      << QStringLiteral(
             "CLIENTE.BAIRRO, CLIENTE.COMPLEMENTO, CIDADE.NOME_CID, CIDADE.COD_EST, CADCEP.CEP, CLIENTE.EMAIL, "
             "TABTRAN.NOME, ")
      << QStringLiteral("PED_ITEN.CODIGO, PROD.PESO, PED.STATUS_EDI, TABTRAN.CONTATO ");
}

void TPier8Consulta::MontaSQLFaturados(QStringList& sql) const {
  // The items are the order's own lines, with quantity 0: the invoice's lines
  // carry only FATURA, PEDIDO, EMPENHO and TIPO_IT in the ERP. DISTINCT gives
  // each item once, where the join repeats it once per invoice line.
  sql << QStringLiteral("SELECT DISTINCT") + kLinha1.mid(6) << kLinha2
      << Q("N") + QStringLiteral(" AS COTACAO, PED_ITEN.CODIGO, 0 AS QTDE, PROD.PESO, PED.STATUS_EDI, ")
      << QStringLiteral("NOTA_XML.XML AS XML_NOTA, NOTA.CHAVE_NFE, NOTA.FATURA, TABTRAN.CONTATO ")
      << QStringLiteral("FROM ") + T("NOTA") + QStringLiteral(" NOTA ")
      << QStringLiteral("INNER JOIN ") + T("NOTAITEN") + QStringLiteral(" NI ON (NOTA.FATURA = NI.FATURA)")
      << QStringLiteral("INNER JOIN ") + T("NOTA_XML") +
             QStringLiteral(" NOTA_XML ON (NOTA.CHAVE_NFE = NOTA_XML.CHAVE)")
      << QStringLiteral("INNER JOIN ") + T("PEDIDO") + QStringLiteral(" PED ON (NI.PEDIDO = PED.NUMERO)");
  JuncoesItens(sql);
  JuncoesCliente(sql);
  // The period applies to the invoice's issue date here, not to the order's as in the pending
  // part: an order of March invoiced in April is found under April.
  sql << QStringLiteral("WHERE NOTA.DT_EMISSAO >= ") + QData(FFiltro.De)
      << QStringLiteral("AND NOTA.DT_EMISSAO <= ") + QData(FFiltro.Ate)
      << QStringLiteral("AND PED.BLOQUEIO = ") + Q("1") << QStringLiteral("AND PED.FINANCEIRO = ") + Q("1")
      << QStringLiteral("AND NI.EMPENHO <> ") + Q("S") << QStringLiteral("AND NI.TIPO_IT = ") + Q("P");
  FiltrosComuns(sql);
}

QStringList TPier8Consulta::MontaSQL() const {
  QStringList sql;
  // With 0 both parts are written with UNION between them, with 1 only the pending part, with 2
  // only the invoiced one.
  if (FFiltro.Pedidos != 2) MontaSQLPendentes(sql);
  if (FFiltro.Pedidos == 0) sql << QStringLiteral("UNION ");
  if (FFiltro.Pedidos != 1) MontaSQLFaturados(sql);
  // Column 1 is PED.NUMERO. DobraPedidosPier8 starts a new order whenever the number differs from
  // the row before, so the rows of one order must stay together.
  sql << QStringLiteral("ORDER BY 1");
  return sql;
}
