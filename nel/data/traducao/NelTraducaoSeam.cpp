/*
 * Chooses who translates a statement: an installed translator takes the whole call, otherwise
 * TraduzDialeto runs with a callback that lists a table's columns through a separate query on the
 * caller's connection.
 */
#include "NelTraducaoSeam.h"

#include "NelQuery.h"
#include "NelTraducao.h"

namespace {
TTradutorSQL& Tradutor() {
  // Built on first use, so it exists even when a static initializer elsewhere installs a
  // translator.
  static TTradutorSQL tradutor;
  return tradutor;
}

// The data dictionary of the alias expansion: a new query on the same connection.
QStringList ColunasDaTabela(TNelCustomDatabase* conexao, const QString& tabela) {
  TNelQuery qry;
  qry.SetDatabase(qobject_cast<TNelDatabase*>(conexao));
  for (const QString& linha : SQLColunasTabela(tabela)) qry.SQL().Add(linha);
  qry.Open();
  QStringList colunas;
  for (qry.First(); !qry.Eof(); qry.Next()) colunas << qry.Fields()[0].AsString().trimmed();
  qry.Close();
  return colunas;
}
}  // namespace

void DefineTradutorSQL(TTradutorSQL tradutor) { Tradutor() = std::move(tradutor); }

QString TraduzComTradutorInstalado(const QString& sql, const QString& driver, TNelCustomDatabase* database) {
  if (Tradutor()) return Tradutor()(sql, driver, database);
  TColunasTabela colunas;
  // For a null or other kind of database colunas stays empty.
  if (qobject_cast<TNelDatabase*>(database))
    colunas = [database](const QString& tabela) { return ColunasDaTabela(database, tabela); };
  return TraduzDialeto(sql, driver, colunas);
}
