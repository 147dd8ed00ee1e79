/*
 * Keeps one lazily started server in a function static and has gtest drop it after the last test.
 */
#include "NelPostgresTeste.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
std::unique_ptr<TServidorPostgresTeste>& Compartilhado() {
  static std::unique_ptr<TServidorPostgresTeste> servidor;
  return servidor;
}

class TAmbientePostgres : public ::testing::Environment {
 public:
  void TearDown() override { Compartilhado().reset(); }
};
}  // namespace

TServidorPostgresTeste& PostgresCompartilhado() {
  auto& servidor = Compartilhado();
  if (!servidor) {
    // Registered only along with a new server; gtest then owns the environment object.
    servidor = std::make_unique<TServidorPostgresTeste>();
    ::testing::AddGlobalTestEnvironment(new TAmbientePostgres);
  }
  return *servidor;
}
