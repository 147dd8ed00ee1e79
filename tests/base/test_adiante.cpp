#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "NelExcecao.h"
#include "NelNumerosC.h"
#include "NelTrabalho.h"
#include "untAdiante.h"

// Steps run one after another on the worker, a queued one without waiting for
// the caller; the main thread serves its events while it waits (the steps are
// collected in a job, as the window's runs do); each step's error reaches the
// caller when that step is collected, in the order started.
TEST(PassoAdiante, RunsAheadInOrderServesEventsAndRaisesEachErrorWhenCollected) {
  int argc = 1;
  char nome[] = "test_base";
  char* argv[] = {nome, nullptr};
  TComNumerosC<QCoreApplication> app(argc, argv);

  std::atomic<bool> liberado{false};
  bool viuLiberado = false;
  std::thread::id onde;
  const std::thread::id principal = std::this_thread::get_id();
  std::atomic<int> rodados{0};
  TNelTrabalho trabalho([&](TNelControle&) {
    TPassoAdiante adiante;
    adiante.Inicia([&] {
      onde = std::this_thread::get_id();
      for (int i = 0; i < 5000 && !liberado; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      viuLiberado = liberado;
      ++rodados;
    });
    adiante.Inicia([&] {
      ++rodados;
      throw ENelErro(QStringLiteral("426 Transfer aborted."));
    });
    adiante.Inicia([&] { ++rodados; });
    adiante.Espera();
    EXPECT_TRUE(viuLiberado);
    EXPECT_NE(onde, principal);
    EXPECT_NE(onde, std::this_thread::get_id());

    // The queued steps ran without being waited for.
    for (int i = 0; i < 5000 && rodados < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(rodados, 3);
    try {
      adiante.Espera();
      ADD_FAILURE() << "the second step's error was lost";
    } catch (const ENelErro& e) {
      EXPECT_EQ(e.Mensagem(), QStringLiteral("426 Transfer aborted."));
    }
    adiante.Espera();  // the third, without error
    adiante.Espera();  // nothing left: returns at once
  });
  // Only an event served during the wait sets it.
  QTimer::singleShot(10, [&] { liberado = true; });
  QEventLoop espera;
  QObject::connect(&trabalho, &TNelTrabalho::Terminou, &espera, &QEventLoop::quit);
  trabalho.Inicia();
  espera.exec();
  trabalho.RelancaErro();
}
