// "alias.*" under DISTINCT / GROUP BY on Oracle, against a data dictionary
// held in a table, answered as the dictionary query would.
#include <gtest/gtest.h>

#include <algorithm>

#include "NelExcecao.h"
#include "NelTraducao.h"

namespace {

// Checks how TraduzDialeto, for the driver "Ora", replaces "alias.*" with the columns of the
// alias's table. The fixture hands it Dicionario as a callback: the translation passes a table
// name, the callback notes it in Perguntas and answers from kDicionario. The tests compare the
// translated text and, where it matters, the names that were asked for. The last test leaves the
// fixture and checks the lines of the dictionary query that SQLColunasTabela builds.
struct TColunaDicionario {
  const char* tabela;
  const char* coluna;
  const char* tipo;
  int id;
};

// Out of column order on purpose, with LOB types and blanks around names.
const TColunaDicionario kDicionario[] = {
    {"PEDIDO", "DT_EMISSAO", "DATE", 5},  {"PEDIDO", "OBS", "CLOB ", 4}, {"PEDIDO", "ID", "NUMBER", 1},
    {"PEDIDO", "NUMERO ", "VARCHAR2", 2}, {"PEDIDO", "XML", " BLOB", 3}, {"NOTA", "ID", "NUMBER", 1},
    {"NOTA", "NUMERO", "VARCHAR2", 2},
};

class AliasExpansao : public ::testing::Test {
 protected:
  // Table names in the order they were asked. GoogleTest builds a new fixture object for each
  // test, so the list starts empty every time.
  QStringList Perguntas;
  // What "SELECT ... FROM USER_TAB_COLUMNS ... NOT IN ('BLOB', 'CLOB') ORDER BY COLUMN_ID" returns.
  TColunasTabela Dicionario = [this](const QString& tabela) {
    Perguntas << tabela;
    std::vector<TColunaDicionario> linhas;
    for (const auto& c : kDicionario) {
      // Types are trimmed before the comparison because the rows hold "CLOB " and " BLOB";
      // untrimmed, OBS and XML would get past the filter.
      const QString tipo = QString::fromLatin1(c.tipo).trimmed();
      if (tabela == QLatin1String(c.tabela) && tipo != QLatin1String("BLOB") && tipo != QLatin1String("CLOB"))
        linhas.push_back(c);
    }
    // PEDIDO keeps ids 5, 1 and 2 after the filter; sorting makes the answer ID, NUMERO,
    // DT_EMISSAO.
    std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    QStringList nomes;
    // Names go out untrimmed: "NUMERO " keeps its blank, and the expected "P.NUMERO," shows that
    // the translation has to remove it.
    for (const auto& c : linhas) nomes << QString::fromLatin1(c.coluna);
    return nomes;
  };

  QString Traduz(const char* sql) {
    return TraduzDialeto(QString::fromUtf8(sql) + QStringLiteral("\r\n"), QStringLiteral("Ora"), Dicionario);
  }
};

TEST_F(AliasExpansao, ListaAsColunasSemLobNaOrdemComOAliasRepetido) {
  // The expansion ends with a blank of its own, so two blanks stand before FROM.
  EXPECT_EQ(Traduz("SELECT DISTINCT P.* FROM PEDIDO P WHERE P.ID = 1"),
            QStringLiteral("SELECT DISTINCT P.ID, P.NUMERO, P.DT_EMISSAO  FROM PEDIDO P WHERE P.ID = 1\r\n"));
  // The dictionary is asked once, with the table's name and not its alias.
  EXPECT_EQ(Perguntas, QStringList{QStringLiteral("PEDIDO")});
}

TEST_F(AliasExpansao, JoinEGroupByEmVariasLinhas) {
  // GROUP BY triggers the expansion without DISTINCT, even two lines below the aliases. N is
  // resolved through the JOIN, and the blank after each expansion shows up before the comma.
  EXPECT_EQ(Traduz("SELECT P.*, N.* FROM PEDIDO P\r\nJOIN NOTA N ON N.ID = P.ID\r\nGROUP BY P.ID"),
            QStringLiteral("SELECT P.ID, P.NUMERO, P.DT_EMISSAO , N.ID, N.NUMERO  FROM PEDIDO P\r\n"
                           "JOIN NOTA N ON N.ID = P.ID\r\nGROUP BY P.ID\r\n"));
}

TEST_F(AliasExpansao, AliasMinusculoVoltaEmMaiusculasDepoisDoPrimeiro) {
  // The first column stays behind the "p." as typed; the others get "P.". The dictionary compares
  // names exactly, so an answer for "pedido" also proves that the table was asked for as "PEDIDO".
  EXPECT_EQ(Traduz("select distinct p.* from pedido p where 1 = 1"),
            QStringLiteral("select distinct p.ID, P.NUMERO, P.DT_EMISSAO  from pedido p where 1 = 1\r\n"));
}

TEST_F(AliasExpansao, CasosQueFicamComoEscritos) {
  const char* mantidos[] = {
      "SELECT P.* FROM PEDIDO P WHERE 1 = 1",                   // no DISTINCT, no GROUP BY
      "SELECT DISTINCT P.* FROM PEDIDO P",                      // alias at the very end: no entry
      "SELECT DISTINCT P.* FROM PEDIDO P, NOTA N WHERE 1 = 1",  // the alias read is "P,"
      "SELECT DISTINCT V.* FROM VISAO V WHERE 1 = 1",           // the dictionary knows no column of it
  };
  for (const char* sql : mantidos) EXPECT_EQ(Traduz(sql), QString::fromUtf8(sql) + QStringLiteral("\r\n")) << sql;
  // With no dictionary argument the same DISTINCT statement keeps its "P.*".
  EXPECT_EQ(TraduzDialeto(QStringLiteral("SELECT DISTINCT P.* FROM PEDIDO P WHERE 1 = 1\r\n"), QStringLiteral("Ora")),
            QStringLiteral("SELECT DISTINCT P.* FROM PEDIDO P WHERE 1 = 1\r\n"));
}

TEST_F(AliasExpansao, PalavraDesconhecidaOuComParenteseSegueParaOProximo) {
  EXPECT_EQ(Traduz("SELECT DISTINCT X.*, (P).*, P.* FROM PEDIDO P WHERE 1 = 1"),
            QStringLiteral("SELECT DISTINCT X.*, (P).*, P.ID, P.NUMERO, P.DT_EMISSAO  FROM PEDIDO P WHERE 1 = 1\r\n"));
  // Neither X nor (P) led to a question; only P did.
  EXPECT_EQ(Perguntas, QStringList{QStringLiteral("PEDIDO")});
}

TEST_F(AliasExpansao, ErroDoDicionarioSobeDaTraducao) {
  const TColunasTabela falha = [](const QString&) -> QStringList {
    throw EDatabaseError(QStringLiteral("Erro NelQuery.Open: table or view does not exist"));
  };
  try {
    TraduzDialeto(QStringLiteral("SELECT DISTINCT P.* FROM PEDIDO P WHERE 1 = 1\r\n"), QStringLiteral("Ora"), falha);
    // Reached only if nothing was thrown: the error must come out instead of leaving "P.*" in
    // place.
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro NelQuery.Open: table or view does not exist"));
  }
}

TEST(AliasDicionario, AsQuatroLinhasDaConsulta) {
  // With one argument the LOB filter is among the lines; passing false, as below, drops that line
  // and leaves three.
  EXPECT_EQ(SQLColunasTabela(QStringLiteral("PEDIDO")),
            (QStringList{QStringLiteral("SELECT T.COLUMN_NAME AS NmCampo FROM USER_TAB_COLUMNS t"),
                         QStringLiteral("WHERE t.TABLE_NAME = 'PEDIDO'"),
                         QStringLiteral("AND Ltrim(Rtrim(T.DATA_TYPE)) NOT IN ('BLOB', 'CLOB')"),
                         QStringLiteral("ORDER BY T.COLUMN_ID")}));
  // The table name is a literal: a quote in it cannot end it.
  EXPECT_EQ(SQLColunasTabela(QStringLiteral("X'Y"), false),
            (QStringList{QStringLiteral("SELECT T.COLUMN_NAME AS NmCampo FROM USER_TAB_COLUMNS t"),
                         QStringLiteral("WHERE t.TABLE_NAME = 'X''Y'"), QStringLiteral("ORDER BY T.COLUMN_ID")}));
  // Its own text passes the translation unchanged.
  const QString texto =
      SQLColunasTabela(QStringLiteral("PEDIDO")).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  EXPECT_EQ(TraduzDialeto(texto, QStringLiteral("Ora")), texto);
}

}  // namespace
