#pragma once
// The named parameters of a query (":NOME" in its SQL) and their values. The
// values reach the server through the client's parameter buffers, never
// spliced into the text.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TNelParametros {
 public:
  // A value for every ":NOME" of that name (names in any case); an invalid
  // QVariant is NULL.
  void SetValue(const QString& nome, const QVariant& valor) { FValores.insert(nome.toUpper(), valor); }
  void Clear() { FValores.clear(); }
  bool IsEmpty() const { return FValores.isEmpty(); }
  // The values in the order of the names; a name never given a value raises ENelErro.
  QList<QVariant> Valores(const QStringList& nomes) const;

 private:
  QHash<QString, QVariant> FValores;
};

// The statement with each ":NOME" outside literals, quoted names and comments
// replaced by "?", and the names in order (upper case). "::" (a PostgreSQL
// cast) is not a parameter.
struct TSqlComMarcadores {
  QString Sql;
  QStringList Nomes;
};
TSqlComMarcadores MarcaParametros(const QString& sql);
