#pragma once
// A real PostgreSQL for the tests and the benchmarks: initdb into a temporary folder, the server
// on 127.0.0.1 with a random free port, stopped (and its files removed) with
// the object. As root (CI) the cluster belongs to the "postgres" user (or
// "nobody"): initdb refuses to run as root.
//
//   TServidorPostgresTeste servidor;
//   servidor.CriaBase("erp", ddl);          // a database, DDL run
//   servidor.Configura(conexao, "erp");     // PG, 127.0.0.1, its port, user and password
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TNelCustomDatabase;

class TServidorPostgresTeste {
 public:
  // Raises ENelErro when the server cannot be made or started.
  TServidorPostgresTeste();
  ~TServidorPostgresTeste();
  int Porta() const { return FPorta; }
  QString Usuario() const { return QStringLiteral("nel"); }
  QString Senha() const { return FSenha; }  // random for each server
  // A new database (encoding UTF8 or WIN1252) with the statements run, each
  // committed; returns its name.
  QString CriaBase(const QString& nome, const QStringList& ddl = {}, const QString& codificacao = "UTF8");
  // Runs statements through psql, each committed on its own; raises ENelErro
  // with psql's message when one fails.
  void Executa(const QString& base, const QStringList& comandos) const;
  // Driver "PG", 127.0.0.1, this port, user and password, the database.
  void Configura(TNelCustomDatabase& conexao, const QString& base) const;
  void Para();

 private:
  QString Binario(const QString& nome) const;
  QTemporaryDir FDir;
  QString FBin;
  QString FSenha;
  int FPorta = 0;
  QProcess FProcesso;
};
