#include "NelRelogio.h"

namespace {
std::function<QDateTime()>& Relogio() {
  static std::function<QDateTime()> relogio;
  return relogio;
}
}  // namespace

QDateTime Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }
void DefineRelogio(std::function<QDateTime()> relogio) { Relogio() = std::move(relogio); }
