#pragma once
// Huge pages for large blocks: a block aligned to them and offered to the
// kernel as such, so a lookup at a random place costs no page-table walk.
#include <cstddef>

// The huge page of x86-64 Linux.
inline constexpr std::size_t kBytesPaginaEnorme = std::size_t{2} << 20;

// A block of at least `bytes`, rounded up to whole huge pages and offered as
// such; freed with std::free. nullptr where the system offers none (the caller
// takes the ordinary heap) or when memory is short.
void* AlocaEmPaginasEnormes(std::size_t bytes);
