// Parameters bound through the Firebird client's input messages.
#include <gtest/gtest.h>

#include "CasosLiterais.h"
#include "CasosParametros.h"
#include "NelFirebirdTeste.h"
#include "NelTestSupport.h"

namespace {
// Runs the shared parameter and literal checks on embedded Firebird, each test with a database of
// its own.
TEST(ParametrosFirebird, ValuesTravelApartFromTheText) {
  TPastaTeste pasta;
  TBaseFirebirdTeste base({kTabelaParametros, "INSERT INTO PARAM (ID, TEXTO) VALUES (2, 'O''Brien')"}, "param.fdb");
  TNelDatabase db;
  base.Configura(db);
  ConfereConsultaComParametros(db);
  // Ends the transaction of the first check before Executa clears the table, so the cases that
  // follow start without the seeded row.
  db.Commit();
  base.Executa({"DELETE FROM PARAM"});
  ConfereCasosParametros(db);
}

TEST(LiteraisFirebird, BackslashesStayInsideTheirLiterals) {
  TPastaTeste pasta;
  TBaseFirebirdTeste base({kTabelaLiterais}, "literais.fdb");
  TNelDatabase db;
  base.Configura(db);
  ConfereLiteraisHostis(db);
}
}  // namespace
