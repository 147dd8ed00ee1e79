// Inputs that once hung or broke the translation (found by the fuzzer of
// tools/fuzz-traducao or by reading the rules): each must end on every driver,
// with a translation or with the translation's own error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "NelExcecao.h"
#include "NelTestSupport.h"
#include "NelTraducao.h"

namespace {

TEST(TraducaoRegressao, CadaEntradaTerminaEmTodosOsDrivers) {
  const QDir pasta(PastaFontes() + QStringLiteral("/tests/traducao/regressao"));
  const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Name);
  ASSERT_FALSE(arquivos.isEmpty());
  for (const QString& nome : arquivos) {
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(f.readAll());
    for (const char* driver : {"FB", "Ora", "PG"}) {
      try {
        const QString traduzido = TraduzDialeto(sql, QString::fromLatin1(driver), [](const QString&) {
          return QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")};
        });
        TraduzDialeto(traduzido, QString::fromLatin1(driver));
      } catch (const ENelErro&) {
      }
    }
  }
}

}  // namespace
