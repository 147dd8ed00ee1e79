#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "NelExcecao.h"
#include "untAdiante.h"

// Steps run one after another on the worker while the caller goes on; the
// main thread serves its events while it waits; an error reaches the caller
// when the step is collected, and the next step starts clean.
TEST(PassoAdiante, RunsAheadServesEventsAndRaisesErrorsWhenCollected) {
  int argc = 1;
  char nome[] = "test_base";
  char* argv[] = {nome, nullptr};
  QCoreApplication app(argc, argv);
  std::atomic<bool> liberado{false};
  bool viuLiberado = false;
  std::thread::id onde;
  TPassoAdiante adiante;
  adiante.Inicia([&] {
    onde = std::this_thread::get_id();
    for (int i = 0; i < 5000 && !liberado; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    viuLiberado = liberado;
  });
  // Only an event served during the wait sets it.
  QTimer::singleShot(10, [&] { liberado = true; });
  adiante.Espera();
  EXPECT_TRUE(viuLiberado);
  EXPECT_NE(onde, std::this_thread::get_id());

  adiante.Inicia([] { throw ENelErro(QStringLiteral("426 Transfer aborted.")); });
  try {
    adiante.Espera();
    ADD_FAILURE() << "the step's error was lost";
  } catch (const ENelErro& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("426 Transfer aborted."));
  }

  int passos = 0;
  adiante.Inicia([&] { ++passos; });
  adiante.Espera();
  adiante.Espera();  // nothing in flight: returns at once
  EXPECT_EQ(passos, 1);
}
