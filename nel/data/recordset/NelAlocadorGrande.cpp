#include "NelAlocadorGrande.h"

#include <sys/mman.h>

namespace {
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
// The huge page of x86-64 Linux.
constexpr std::size_t kBytesPaginaEnorme = 2 * kMegabyte;
// The smallest block offered as huge pages: half of one. A block of 1 to 2 MB
// takes a whole huge page (up to twice its size): the price of a growing
// column faulting once per 2 MB instead of once per 4 KB while a big result loads.
constexpr std::size_t kMinimoPaginaEnorme = kBytesPaginaEnorme / 2;

// bytes rounded up to whole huge pages: the whole block is offered (a partial
// range would get none).
std::size_t EmPaginasEnormes(std::size_t bytes) {
  return (bytes + kBytesPaginaEnorme - 1) / kBytesPaginaEnorme * kBytesPaginaEnorme;
}
}  // namespace

void* AlocaGrande(std::size_t bytes) {
  void* p = nullptr;
  if (bytes >= kMinimoPaginaEnorme) {
    const std::size_t inteiro = EmPaginasEnormes(bytes);
    p = std::aligned_alloc(kBytesPaginaEnorme, inteiro);
    if (p) madvise(p, inteiro, MADV_HUGEPAGE);
  } else {
    p = std::malloc(bytes);
  }
  if (!p) throw std::bad_alloc();
  return p;
}
