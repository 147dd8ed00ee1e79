// libFuzzer target: any statement, on every driver, must translate or fail
// with ENelErro; never hang, crash or touch memory it does not own.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "NelExcecao.h"
#include "NelTraducao.h"
#include "NelTraducaoCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
  // Every alias names a table with two columns, so the expansion runs too.
  const TColunasTabela colunas = [](const QString& tabela) {
    return tabela.size() % 3 == 0 ? QStringList() : QStringList{QStringLiteral("CODIGO "), QStringLiteral("NOME")};
  };
  for (const char* driver : {"FB", "Ora", "PG"}) {
    try {
      TNelCacheTraducao cache;
      const QString traduzido = cache.Traduz(sql, QString::fromLatin1(driver), colunas);
      // The translated text goes through once more, as a reopen without a new text does.
      cache.Traduz(traduzido, QString::fromLatin1(driver), colunas);
    } catch (const ENelErro&) {
    }
  }
  return 0;
}
