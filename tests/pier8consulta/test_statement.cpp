/*
 * Compares generated SQL with the expected text, line by line and without a database, and checks
 * how command-line words become filter fields. Monta turns a filter and a company suffix into the
 * statement's lines; the two constant lists hold the pending and the invoiced statement for the
 * default dates. The tests join these lists or address lines by position, so adding, splitting or
 * merging an element shifts the indexes they rely on.
 */
#include <gtest/gtest.h>

#include "TPier8Consulta.h"
#include "TTabelasEmpresa.h"

namespace {
// Table names are resolved through the callback, which uses tabelas by reference; that works
// because MontaSQL finishes before this function returns. With an empty company the expected
// tables end in _001.
QStringList Monta(const TFiltroPier8& filtro, const QString& empresa = {}) {
  TTabelasEmpresa tabelas;
  tabelas.FEmpresaPat = empresa;
  return TPier8Consulta(filtro, [&](const QString& t) { return tabelas.DBLocal(t); }).MontaSQL();
}

// Pending orders: one row per order and item, with the quantities summed. The GROUP BY must name
// every selected column that is neither summed nor constant. The blank XML_NOTA, CHAVE_NFE and
// FATURA keep the columns in line with kFaturados, as the UNION requires. The first two literals
// have no comma between them and form one element, so FROM is element 4.
const QStringList kPendentes = {
    "SELECT PED.NUMERO, PED.DT_EMISSAO, CLIENTE.CNPJ, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.NUM_END, "
    "CLIENTE.BAIRRO, ",
    "CLIENTE.COMPLEMENTO, CIDADE.NOME_CID, CIDADE.COD_EST, CADCEP.CEP, CLIENTE.EMAIL, TABTRAN.NOME AS TRANSPORTADORA, ",
    "'N' AS COTACAO, PED_ITEN.CODIGO, SUM(PED_ITEN.QTDE) AS QTDE, PROD.PESO, PED.STATUS_EDI, ",
    "''AS XML_NOTA, '' AS CHAVE_NFE, '' AS FATURA, TABTRAN.CONTATO ",
    "FROM PEDIDO_001 PED ",
    "LEFT JOIN PED_ITEN_001 PED_ITEN ON (PED.NUMERO = PED_ITEN.NUMERO)",
    "LEFT JOIN PRODUTO_001 PROD ON (PROD.CODIGO = PED_ITEN.CODIGO)",
    "LEFT JOIN ENTIDADE_001 CLIENTE ON (PED.CODCLI = CLIENTE.CODCLI)",
    "LEFT JOIN CADCEP_001 CADCEP ON (CLIENTE.CEP = CADCEP.CEP)",
    "LEFT JOIN CIDADE_001 CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)",
    "LEFT JOIN TABTRAN_001 TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)",
    "WHERE PED.DT_EMISSAO >= '01/01/2000'",
    "AND PED.DT_EMISSAO <= '12/31/2050'",
    "AND PED.BLOQUEIO = '1'",
    "AND PED.FINANCEIRO = '1'",
    "AND PED_ITEN.QTDE_F = 0",
    "GROUP BY PED.NUMERO, PED.DT_EMISSAO, CLIENTE.CNPJ, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.NUM_END, ",
    "CLIENTE.BAIRRO, CLIENTE.COMPLEMENTO, CIDADE.NOME_CID, CIDADE.COD_EST, CADCEP.CEP, CLIENTE.EMAIL, TABTRAN.NOME, ",
    "PED_ITEN.CODIGO, PROD.PESO, PED.STATUS_EDI, TABTRAN.CONTATO ",
};

// Invoiced orders, limited by the invoice's date instead of the order's. The inner joins drop
// invoices without stored XML. Order items are joined by order number alone, so two items and two
// invoice lines make four rows, which DISTINCT folds back into two; the constant quantity 0 helps
// them match.
const QStringList kFaturados = {
    "SELECT DISTINCT PED.NUMERO, PED.DT_EMISSAO, CLIENTE.CNPJ, CLIENTE.NOME, CLIENTE.ENDERECO, CLIENTE.NUM_END, "
    "CLIENTE.BAIRRO, ",
    "CLIENTE.COMPLEMENTO, CIDADE.NOME_CID, CIDADE.COD_EST, CADCEP.CEP, CLIENTE.EMAIL, TABTRAN.NOME AS TRANSPORTADORA, ",
    "'N' AS COTACAO, PED_ITEN.CODIGO, 0 AS QTDE, PROD.PESO, PED.STATUS_EDI, ",
    "NOTA_XML.XML AS XML_NOTA, NOTA.CHAVE_NFE, NOTA.FATURA, TABTRAN.CONTATO ",
    "FROM NOTA_001 NOTA ",
    "INNER JOIN NOTAITEN_001 NI ON (NOTA.FATURA = NI.FATURA)",
    "INNER JOIN NOTA_XML_001 NOTA_XML ON (NOTA.CHAVE_NFE = NOTA_XML.CHAVE)",
    "INNER JOIN PEDIDO_001 PED ON (NI.PEDIDO = PED.NUMERO)",
    "LEFT JOIN PED_ITEN_001 PED_ITEN ON (PED.NUMERO = PED_ITEN.NUMERO)",
    "LEFT JOIN PRODUTO_001 PROD ON (PROD.CODIGO = PED_ITEN.CODIGO)",
    "LEFT JOIN ENTIDADE_001 CLIENTE ON (PED.CODCLI = CLIENTE.CODCLI)",
    "LEFT JOIN CADCEP_001 CADCEP ON (CLIENTE.CEP = CADCEP.CEP)",
    "LEFT JOIN CIDADE_001 CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID)",
    "LEFT JOIN TABTRAN_001 TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)",
    "WHERE NOTA.DT_EMISSAO >= '01/01/2000'",
    "AND NOTA.DT_EMISSAO <= '12/31/2050'",
    "AND PED.BLOQUEIO = '1'",
    "AND PED.FINANCEIRO = '1'",
    "AND NI.EMPENHO <> 'S'",
    "AND NI.TIPO_IT = 'P'",
};
}  // namespace

// Pedidos 1 gives the pending statement, 2 the invoiced one and 0 both. In the union ORDER BY
// appears once, at the very end, because it sorts the combined rows, here by the first column,
// NUMERO.
TEST(Pier8Consulta, RadioChoicesJoinTheParts) {
  TFiltroPier8 filtro;
  filtro.Pedidos = 1;
  EXPECT_EQ(Monta(filtro), kPendentes + QStringList{"ORDER BY 1"});
  filtro.Pedidos = 2;
  EXPECT_EQ(Monta(filtro), kFaturados + QStringList{"ORDER BY 1"});
  filtro.Pedidos = 0;
  EXPECT_EQ(Monta(filtro), kPendentes + QStringList{"UNION "} + kFaturados + QStringList{"ORDER BY 1"});
}

TEST(Pier8Consulta, FiltersFollowTheDateAndFlagLines) {
  struct Caso {
    const char* nome;
    int envio;
    const char* cliente;
    const char* nota;
    const char* pedido;
    // Lines expected after the fixed conditions and before ORDER BY, in the order send state,
    // client, invoice, order. Fields holding only blanks add none, but " 7" keeps its leading
    // blank, and the quote in O'B is doubled to stay inside the SQL literal.
    QStringList linhas;
  } casos[] = {
      {"Enviados", 1, "", "", "", {"AND PED.STATUS_EDI IN ('1','2')"}},
      {"NaoEnviados", 2, "", "", "", {"AND COALESCE(PED.STATUS_EDI,'') = ''"}},
      {"SoBrancos", 0, "   ", " ", "  ", {}},
      {"Todos",
       2,
       " 7",
       "12",
       "O'B",
       {"AND COALESCE(PED.STATUS_EDI,'') = ''", "AND PED.CODCLI = ' 7'", "AND PED.NOTA = '12'",
        "AND PED.NUMERO = 'O''B'"}},
  };
  for (const auto& c : casos) {
    TFiltroPier8 filtro;
    filtro.Pedidos = 2;
    filtro.Envio = c.envio;
    filtro.Cliente = c.cliente;
    filtro.Nota = c.nota;
    filtro.Pedido = c.pedido;
    filtro.De = QDate(2026, 2, 3);
    filtro.Ate = QDate(2026, 11, 30);
    QStringList esperado = kFaturados;
    // Elements 14 and 15 are the two date lines of kFaturados. The SQL dates are month first: 3
    // February becomes 02/03/2026.
    esperado[14] = "WHERE NOTA.DT_EMISSAO >= '02/03/2026'";
    esperado[15] = "AND NOTA.DT_EMISSAO <= '11/30/2026'";
    esperado << c.linhas << "ORDER BY 1";
    EXPECT_EQ(Monta(filtro), esperado) << c.nome;
  }
}

TEST(Pier8Consulta, TablesFollowTheCompanyChosen) {
  TFiltroPier8 filtro;
  filtro.Pedidos = 1;
  const QStringList sql = Monta(filtro, "_002");
  EXPECT_EQ(sql[4], "FROM PEDIDO_002 PED ");
  EXPECT_EQ(sql[10], "LEFT JOIN TABTRAN_002 TABTRAN ON (PED.TAB_TRANS = TABTRAN.CODIGO)");
}

#include "NelExcecao.h"
#include "TOpcoesPier8.h"

// Dates on the command line are day first, unlike those in the SQL: 02/03/2026 must be read as 2
// March. Both "faturados" and "nao-enviados" map to 2, each in its own field.
TEST(Pier8Opcoes, CommandLineBecomesThePageFilters) {
  const auto o = LeOpcoesPier8({"transmitir", "--empresa", "_002", "--pedidos", "faturados", "--envio", "nao-enviados",
                                "--de", "02/03/2026", "--ate", "30/11/2026", "--cliente", "7", "--pedido", "P1",
                                "--nota", "12", "--continuar", "sim"});
  EXPECT_EQ(o.Acao, "transmitir");
  EXPECT_EQ(o.Empresa, "_002");
  EXPECT_EQ(o.Filtro.Pedidos, 2);
  EXPECT_EQ(o.Filtro.Envio, 2);
  EXPECT_EQ(o.Filtro.De, QDate(2026, 3, 2));
  EXPECT_EQ(o.Filtro.Ate, QDate(2026, 11, 30));
  EXPECT_EQ(o.Filtro.Cliente, "7");
  EXPECT_EQ(o.Filtro.Pedido, "P1");
  EXPECT_EQ(o.Filtro.Nota, "12");
  EXPECT_TRUE(o.Continuar);

  const auto padrao = LeOpcoesPier8({"consultar"});
  // Without options the range is the same one the expected statements carry by default, 2000 to
  // 2050.
  EXPECT_EQ(padrao.Filtro.De, QDate(2000, 1, 1));
  EXPECT_EQ(padrao.Filtro.Ate, QDate(2050, 12, 31));
  EXPECT_FALSE(padrao.Continuar);
  EXPECT_TRUE(padrao.Empresa.isEmpty());

  // One bad input per kind: an unknown action, a day that does not exist, an unknown choice, an
  // unknown option and an option without its value. Each must raise ENelErro instead of falling
  // back to a default.
  for (const QStringList& ruim : {QStringList{"enviar"}, QStringList{"consultar", "--de", "31/02/2026"},
                                  QStringList{"consultar", "--pedidos", "alguns"}, QStringList{"consultar", "--x", "1"},
                                  QStringList{"consultar", "--nota"}})
    EXPECT_THROW(LeOpcoesPier8(ruim), ENelErro) << ruim.join(' ').toStdString();
}
