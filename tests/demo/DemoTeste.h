#pragma once
// A demo ERP built once per test suite in a private folder.
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "NelDemo.h"
#include "NelDemoBase.h"

class TDemoPronto {
 public:
  explicit TDemoPronto(const TOpcoesDemo& opcoes = {}) {
    // Protected secrets of the demo's EDI.ini go under a key of this test only.
    qputenv("NELEDI_CHAVE", QFile::encodeName(FDir.path() + QStringLiteral("/chave/segredo.key")));
    FDescricao = CriaBaseDemo(FDir.path(), opcoes);
  }
  QString Pasta() const { return FDir.path(); }
  QString Base() const { return FDir.path() + QStringLiteral("/ERP.FDB"); }
  QString Descricao() const { return FDescricao; }
  std::unique_ptr<TDemoBase> Abre() const { return TDemoBase::Abre(Base()); }

 private:
  QTemporaryDir FDir;
  QString FDescricao;
};

// The one value of a one-row, one-column query.
QString Valor(TDemoBase& base, const QString& sql);
