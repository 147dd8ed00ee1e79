#include "untContagemTrocas.h"

#include <atomic>

namespace {
std::atomic<int> gLidos{0}, gLancados{0};
// The one booking in progress (bookings run one at a time, on one connection).
std::atomic<int> gPendentes{0};
}  // namespace

TContagemTrocas ContagemTrocas() { return {gLidos.load(), gLancados.load()}; }
void ContaArquivoLido() { ++gLidos; }
void IniciaMovimentos() { gPendentes = 0; }
void ContaMovimento() { ++gPendentes; }
void ConfirmaMovimentos() { gLancados += gPendentes.exchange(0); }
