// Parameters bound through SQLBindParameter on PostgreSQL.
#include <gtest/gtest.h>

#include "CasosLiterais.h"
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

// A database whose default reads backslashes as escapes (older servers, some
// ERPs' own setting): the program's sessions still take them as characters.
TEST(LiteraisPostgres, BackslashesStayInsideTheirLiteralsWithTheDatabaseDefaultOff) {
  TPastaTeste pasta;
  PostgresCompartilhado().CriaBase("literais", {kTabelaLiterais});
  PostgresCompartilhado().Executa("postgres", {"ALTER DATABASE literais SET standard_conforming_strings = off"});
  TNelDatabase db;
  PostgresCompartilhado().Configura(db, "literais");
  EXPECT_EQ(LeDeFora(db, "SHOW standard_conforming_strings").section('\n', 1), "on;\n");
  ConfereLiteraisHostis(db);
}
}  // namespace
