// The query's translation cache.
#include <gtest/gtest.h>

#include "NelExcecao.h"
#include "NelTraducaoCache.h"

namespace {

// Checks that TNelCacheTraducao answers from its stored translation only when both the text and
// the driver are the same as before. Each test starts with an empty cache, calls Traduz in
// sequence and then reads UsouCache, which tells about the latest call. The order of the calls is
// therefore part of each test.
const QString kOra = QStringLiteral("Ora");

TEST(CacheTraducao, MesmoTextoUsaATraducaoGuardada) {
  TNelCacheTraducao cache;
  const QString sql = QStringLiteral("SELECT * FROM T WHERE D = '01/02/2020'\r\n");
  const QString traduzido = cache.Traduz(sql, kOra);
  // The Oracle translation swaps the first two parts of the date, so 01/02 becomes 02/01; a second
  // swap would be visible.
  EXPECT_EQ(traduzido, QStringLiteral("SELECT * FROM T WHERE D = '02/01/2020'\r\n"));
  EXPECT_FALSE(cache.UsouCache());
  EXPECT_EQ(cache.SQLOriginal(), sql);
  EXPECT_EQ(cache.SQLAnterior(), traduzido);

  // A fresh translation would return this same text, so only UsouCache below proves that the
  // stored one was used.
  EXPECT_EQ(cache.Traduz(sql, kOra), traduzido);
  EXPECT_TRUE(cache.UsouCache());
}

TEST(CacheTraducao, TextoJaTraduzidoReabertoETraduzidoDeNovo) {
  // Reopening without setting the text again: the date swap undoes itself.
  TNelCacheTraducao cache;
  const QString sql = QStringLiteral("SELECT * FROM T WHERE D = '01/02/2020'\r\n");
  const QString uma = cache.Traduz(sql, kOra);
  // The cache compares with the original text, not with its translation: uma holds 02/01, differs
  // from sql, and is swapped back to 01/02.
  const QString duas = cache.Traduz(uma, kOra);
  EXPECT_FALSE(cache.UsouCache());
  EXPECT_EQ(duas, sql);
  EXPECT_EQ(cache.SQLOriginal(), uma);
}

TEST(CacheTraducao, OutraCaixaDeLetraETraduzidaPorSi) {
  // Letter case can be the whole difference between two statements.
  TNelCacheTraducao cache;
  // Fills the cache with 'Maria'; a match that ignored case would answer the next call with this
  // statement and its value.
  cache.Traduz(QStringLiteral("UPDATE ENTIDADE SET NOME = 'Maria' WHERE ID = 1\r\n"), kOra);
  EXPECT_EQ(cache.Traduz(QStringLiteral("UPDATE ENTIDADE SET NOME = 'MARIA' WHERE ID = 1\r\n"), kOra),
            QStringLiteral("UPDATE ENTIDADE SET NOME = 'MARIA' WHERE ID = 1\r\n"));
  EXPECT_FALSE(cache.UsouCache());
  // Exact-case rules: POSITION( is translated, position( is not.
  cache.Traduz(QStringLiteral("SELECT POSITION('-' IN C) FROM T\r\n"), kOra);
  EXPECT_EQ(cache.Traduz(QStringLiteral("SELECT position('-' IN C) FROM T\r\n"), kOra),
            QStringLiteral("SELECT position('-' IN C) FROM T\r\n"));
}

TEST(CacheTraducao, OutroServidorETraduzidoPorSi) {
  TNelCacheTraducao cache;
  const QString sql = QStringLiteral("SELECT * FROM T WHERE D = '01/02/2020'\r\n");
  cache.Traduz(sql, kOra);
  // FB leaves the date alone, so an answer taken from the Oracle entry would show 02/01/2020.
  EXPECT_EQ(cache.Traduz(sql, QStringLiteral("FB")), sql);
  EXPECT_FALSE(cache.UsouCache());
}

TEST(CacheTraducao, FalhaNaoFicaGuardadaComoTraducao) {
  TNelCacheTraducao cache;
  const QString boa = cache.Traduz(QStringLiteral("SELECT A FROM T\r\n"), kOra);
  const QString ruim = QStringLiteral("SELECT HORA[X,talvez] FROM T\r\n");
  EXPECT_THROW(cache.Traduz(ruim, kOra), ENelErro);
  // The failed call leaves the last good translation in place.
  EXPECT_EQ(cache.SQLAnterior(), boa);
  // Set again, it fails again instead of running the previous statement.
  EXPECT_THROW(cache.Traduz(ruim, kOra), ENelErro);
}

}  // namespace
