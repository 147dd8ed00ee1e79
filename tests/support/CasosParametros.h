#pragma once
// The parameter binding of the query, run alike on Firebird and on
// PostgreSQL: one prepared INSERT run again for every case with new values,
// each row read back through a second connection.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>

#include "NelLeituraDeFora.h"
#include "NelQuery.h"

// The table both servers create for the cases.
inline const char* const kTabelaParametros =
    "CREATE TABLE PARAM (ID INTEGER NOT NULL PRIMARY KEY, INTEIRO INTEGER, VALOR NUMERIC(15,2), "
    "TEXTO VARCHAR(60), DATA DATE, MOMENTO TIMESTAMP)";

struct TCasoParametro {
  const char* nome;
  const char* coluna;
  QVariant valor;
  const char* lido;  // the column's value as read back
};

inline const TCasoParametro kCasosParametros[] = {
    {"inteiro", "INTEIRO", 42, "42"},
    {"inteiro_negativo", "INTEIRO", -7, "-7"},
    {"numerico", "VALOR", 1234.56, "1234,56"},
    {"texto_com_aspas", "TEXTO", QStringLiteral("O'Brien ''dois'' \"três\""), "O'Brien ''dois'' \"três\""},
    {"texto_parecido_com_sql", "TEXTO", QStringLiteral("') OR 1=1; -- :x [ LIST[A,';',B] ?"),
     "') OR 1=1; -- :x [ LIST[A,';',B] ?"},
    {"texto_acentuado", "TEXTO", QStringLiteral("ação çé"), "ação çé"},
    {"nulo", "TEXTO", QVariant(), ""},
    {"data", "DATA", QDate(2026, 3, 1), "01/03/2026"},
    {"momento", "MOMENTO", QDateTime(QDate(2026, 3, 1), QTime(14, 30, 15)), "01/03/2026 14:30:15"},
};

// The cases through TNelQuery on db (connected, table PARAM empty).
inline void ConfereCasosParametros(TNelDatabase& db) {
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("INSERT INTO PARAM (ID, INTEIRO, VALOR, TEXTO, DATA, MOMENTO)");
  q.SQL().Add("VALUES (:ID, :INTEIRO, :VALOR, :TEXTO, :DATA, :MOMENTO)");
  int id = 0;
  for (const TCasoParametro& c : kCasosParametros) {
    SCOPED_TRACE(c.nome);
    q.Params().Clear();
    q.Params().SetValue("ID", ++id);
    for (const char* coluna : {"INTEIRO", "VALOR", "TEXTO", "DATA", "MOMENTO"}) q.Params().SetValue(coluna, QVariant());
    q.Params().SetValue(c.coluna, c.valor);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_TRUE(q.Prepared());
    // A commit does not end the prepared statement.
    id % 2 ? db.CommitRetaining() : db.Commit();
    const QString lido = LeDeFora(db, QStringLiteral("SELECT %1 FROM PARAM WHERE ID = %2").arg(c.coluna).arg(id));
    EXPECT_EQ(lido.section('\n', 1, 1), QString::fromUtf8(c.lido) + ";");
  }
}

// A select with parameters beside a literal that looks like one, an update's
// count of changed rows, and a parameter left without a value.
inline void ConfereConsultaComParametros(TNelDatabase& db) {
  TNelQuery q;
  q.SetDatabase(&db);
  q.SQL().Add("SELECT ID, ':ID' AS MARCA FROM PARAM WHERE TEXTO = :TEXTO AND ID > :ID ORDER BY ID");
  q.Params().SetValue("texto", QStringLiteral("O'Brien"));
  q.Params().SetValue("ID", 0);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("ID").AsString(), "2");
  EXPECT_EQ(q.FieldByName("MARCA").AsString(), ":ID");

  TNelQuery u;
  u.SetDatabase(&db);
  u.SQL().Add("UPDATE PARAM SET TEXTO = :TEXTO WHERE ID = :ID");
  u.Params().SetValue("TEXTO", QStringLiteral("novo"));
  for (const auto& [id, linhas] : {std::pair{2, 1}, std::pair{99, 0}}) {
    u.Params().SetValue("ID", id);
    u.ExecSQL();
    EXPECT_EQ(u.RowsAffected(), linhas) << id;
  }
  u.Params().Clear();
  u.Params().SetValue("TEXTO", QStringLiteral("x"));
  try {
    u.ExecSQL();
    FAIL() << "ran without a value for ID";
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(), "Parâmetro sem valor: ID.");
  }
}
