#include "NelAlocadorGrande.h"

#include "NelPaginasEnormes.h"

namespace {
// The smallest block offered as huge pages: half of one. A block of 1 to 2 MB
// takes a whole huge page (up to twice its size): the price of a growing
// column faulting once per 2 MB instead of once per 4 KB while a big result loads.
constexpr std::size_t kMinimoPaginaEnorme = kBytesPaginaEnorme / 2;
}  // namespace

void* AlocaGrande(std::size_t bytes) {
  void* p = bytes >= kMinimoPaginaEnorme ? AlocaEmPaginasEnormes(bytes) : nullptr;
  if (!p) p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}
