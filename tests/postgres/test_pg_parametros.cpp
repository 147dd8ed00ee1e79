// Parameters bound through SQLBindParameter on PostgreSQL.
#include <gtest/gtest.h>

#include "CasosParametros.h"
#include "NelPostgresTeste.h"
#include "NelTestSupport.h"

namespace {
TEST(ParametrosPostgres, ValuesTravelApartFromTheText) {
  TPastaTeste pasta;
  PostgresCompartilhado().CriaBase("param",
                                   {kTabelaParametros, "INSERT INTO PARAM (ID, TEXTO) VALUES (2, 'O''Brien')"});
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, "param");
  ConfereConsultaComParametros(db);
  db.Commit();
  PostgresCompartilhado().Executa("param", {"DELETE FROM PARAM"});
  ConfereCasosParametros(db);
}
}  // namespace
