#pragma once
// Real Firebird for the tests: a fresh embedded database file per suite, and
// a Firebird server on loopback run as a child process with a private
// configuration root (its own firebird.conf, security database and lock
// folder; the system's files are never touched).
//
//   static std::unique_ptr<TBaseFirebirdTeste> base;
//   static void SetUpTestSuite() { base = std::make_unique<TBaseFirebirdTeste>(QStringList{"CREATE TABLE ..."}); }
//   base->Configura(conexao);  // FB, embedded, ready to connect
//
//   static std::unique_ptr<TServidorFirebirdTeste> servidor;  // started in SetUpTestSuite
//   QString arquivo = servidor->CriaBase("erp.fdb", ddl);    // created over TCP
//   servidor->Configura(conexao, arquivo);                    // FB, 127.0.0.1, its port, SYSDBA
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "NelPortaLivre.h"

class TNelCustomDatabase;

// Gives the embedded engine a private, writable lock folder (FIREBIRD_LOCK)
// unless the environment already sets one. Call before the first attach;
// every helper below calls it.
void PreparaFirebirdEmbarcado();

// Runs statements on a database, each committed on its own.
void ExecutaNaBase(const QString& textoConexao, const QStringList& comandos, const QString& usuario = "SYSDBA",
                   const QString& senha = QString());

// A new embedded database file (WIN1252, dialect 3) with the given DDL run,
// deleted with the object.
class TBaseFirebirdTeste {
 public:
  explicit TBaseFirebirdTeste(const QStringList& ddl = {}, const QString& nome = "teste.fdb");
  QString Caminho() const { return FCaminho; }
  // Driver "FB", no host, this file, user SYSDBA.
  void Configura(TNelCustomDatabase& conexao) const;
  void Executa(const QStringList& comandos) const { ExecutaNaBase(FCaminho, comandos); }

 private:
  QTemporaryDir FDir;
  QString FCaminho;
};

// A Firebird server on 127.0.0.1 with a random free port, stopped (and its
// files removed) with the object. Raises ENelErro when it cannot start.
class TServidorFirebirdTeste {
 public:
  TServidorFirebirdTeste();
  ~TServidorFirebirdTeste();
  int Porta() const { return FPorta; }
  QString Usuario() const { return QStringLiteral("SYSDBA"); }
  QString Senha() const { return FSenha; }  // random for each server
  // Creates a database file through the server; returns its path.
  QString CriaBase(const QString& nome, const QStringList& ddl = {});
  QString TextoConexao(const QString& arquivo) const;
  void Configura(TNelCustomDatabase& conexao, const QString& arquivo) const;
  // Points a demo EDI.ini at this server: the empty host of [Banco] (the
  // embedded file) becomes 127.0.0.1 and this port, with this password.
  void AtendeEdiIni(const QString& caminhoIni) const;
  void Para();

 private:
  QTemporaryDir FDir;
  QString FRaiz;
  QString FSenha;
  int FPorta = 0;
  QProcess FProcesso;
};

// One server for the whole test binary, started on first use and stopped
// when the tests end (a gtest environment tears it down).
TServidorFirebirdTeste& ServidorCompartilhado();
