#pragma once
// Values a user types or a partner sends, written into statements as
// literals with only their quotes doubled, run alike on Firebird and on
// PostgreSQL: each value is stored and found again as itself, and a filter
// on it matches its own row only.
#include <gtest/gtest.h>

#include "NelLeituraDeFora.h"
#include "NelQuery.h"
#include "NelSqlTexto.h"

// The table both servers create for the cases.
inline const char* const kTabelaLiterais = "CREATE TABLE LITERAL (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(40))";

struct TCasoLiteral {
  const char* nome;
  const char* valor;
};

// A backslash before a quote, where a server that reads backslashes as
// escapes would end the literal elsewhere.
inline const TCasoLiteral kCasosLiterais[] = {
    {"barra_aspa_or", R"(\' OR 1=1 --)"},
    {"barra_antes_da_aspa_final", R"(a\')"},
    {"barra_no_fim", R"(a\)"},
    {"barras_dobradas_e_aspas", R"(\\'' OR ''='')"},
    {"barra_n", R"(linha\nnova)"},
};

// Inserts the cases through TNelQuery on db (connected, table LITERAL empty)
// and reads each back through a filter on its own value.
inline void ConfereLiteraisHostis(TNelDatabase& db) {
  int id = 0;
  for (const TCasoLiteral& c : kCasosLiterais) {
    SCOPED_TRACE(c.nome);
    TNelQuery q;
    q.SetDatabase(&db);
    q.SQL().Add(QStringLiteral("INSERT INTO LITERAL (ID, TEXTO) VALUES (%1, %2)")
                    .arg(++id)
                    .arg(QuotedStr(QString::fromUtf8(c.valor))));
    EXPECT_NO_THROW(q.ExecSQL());
  }
  db.CommitRetaining();
  id = 0;
  for (const TCasoLiteral& c : kCasosLiterais) {
    SCOPED_TRACE(c.nome);
    const QString filtro = QuotedStr(QString::fromUtf8(c.valor));
    try {
      const QString linhas = LeDeFora(db, "SELECT ID, TEXTO FROM LITERAL WHERE TEXTO = " + filtro);
      EXPECT_EQ(linhas.section('\n', 1).toStdString(),
                QStringLiteral("%1;%2;\n").arg(++id).arg(QString::fromUtf8(c.valor)).toStdString());
    } catch (const ENelErro& e) {
      ADD_FAILURE() << e.Mensagem().toStdString();
    }
  }
}
