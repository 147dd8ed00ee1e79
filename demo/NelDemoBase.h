#pragma once
// A minimal connection to an embedded Firebird file, only for building the
// demo ERP and reading it back in its tests. The application's data access
// lives in nel/data; this stays private to the demo.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDemoBase {
 public:
  ~TDemoBase();
  TDemoBase(const TDemoBase&) = delete;
  TDemoBase& operator=(const TDemoBase&) = delete;

  // A new database file (dialect 3, default character set WIN1252).
  static std::unique_ptr<TDemoBase> Cria(const QString& arquivo);
  // An existing database file.
  static std::unique_ptr<TDemoBase> Abre(const QString& arquivo);

  // Runs one statement in the open transaction (one is started when needed).
  void Executa(const QString& sql);
  // Rows of a query, every column as text (NULL as an empty string).
  QList<QStringList> Consulta(const QString& sql);
  void Confirma();  // commit
  void Desfaz();    // rollback
  void Fecha();     // rollback what is open and detach

 private:
  struct TDados;
  explicit TDemoBase(std::unique_ptr<TDados> dados);
  static std::unique_ptr<TDemoBase> Anexa(const QString& arquivo, bool criar);
  void IniciaTransacao();
  std::unique_ptr<TDados> F;
};
