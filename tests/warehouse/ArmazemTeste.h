#pragma once
// A fresh demo ERP per test with the warehouse engine started on it as the
// window starts it, the clock fixed at 01/12/2026 14:05:09.
#include <gtest/gtest.h>

#include <memory>

#include "NelTestSupport.h"
#include "TArmazemPaginas.h"
#include "untCorpEM.h"
#include "untDMEDI.h"

class ArmazemTeste : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs a statement and commits it.
  void Executa(const QString& sql);
  // The first value of a query on a second connection to the same file: what
  // the program committed, not what its own transaction sees.
  QString LeConfirmado(const QString& sql);
  // The lines of the daily log, without their times.
  QStringList LinhasLog() const;

  TPastaTeste home;
  TDMEDI dados;
  std::unique_ptr<TCorpEM> motor;
  std::unique_ptr<TArmazemPaginas> paginas;
  TNelProgressoMudo progresso;
};

// Marks the rows whose key is one of the keys; the refused keys.
QStringList Marca(TNelRecordSet& dados, const QString& campo, const QStringList& chaves);
// Text of Windows-1252 bytes written as UTF-8 in the test.
QByteArray Ansi(const char* utf8);
