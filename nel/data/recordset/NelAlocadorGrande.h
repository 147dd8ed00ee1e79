#pragma once
// Memory for large tables: blocks of 1 MB and more are aligned to huge pages
// and offered to the kernel as such, so a lookup at a random place costs one
// cache miss and no page-table walk, and filling a column of a big result
// faults in one page per 2 MB instead of one per 4 KB. Smaller blocks come
// from the ordinary heap. The column store keeps its arrays here.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// A block of at least `bytes`; raises std::bad_alloc when none is to be had.
// Freed with std::free.
void* AlocaGrande(std::size_t bytes);

template <class T>
struct TNelAlocadorGrande {
  using value_type = T;
  TNelAlocadorGrande() = default;
  template <class U>
  TNelAlocadorGrande(const TNelAlocadorGrande<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AlocaGrande(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) { std::free(p); }
  // resize() leaves new elements as they come (no zeroing): the text arenas
  // grow by the length of a text and write it over them at once.
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  bool operator==(const TNelAlocadorGrande&) const { return true; }
};

template <class T>
using TNelVetor = std::vector<T, TNelAlocadorGrande<T>>;
