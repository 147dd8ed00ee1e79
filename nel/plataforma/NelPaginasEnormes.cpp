#include "NelPaginasEnormes.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>

#include <cstdlib>

void* AlocaEmPaginasEnormes(std::size_t bytes) {
  // The whole block is offered: a partial range would get none.
  const std::size_t inteiro = (bytes + kBytesPaginaEnorme - 1) / kBytesPaginaEnorme * kBytesPaginaEnorme;
  void* p = std::aligned_alloc(kBytesPaginaEnorme, inteiro);
  if (p) madvise(p, inteiro, MADV_HUGEPAGE);
  return p;
}
#else
// Elsewhere std::free cannot take an aligned block (Windows): the ordinary heap.
void* AlocaEmPaginasEnormes(std::size_t) { return nullptr; }
#endif
