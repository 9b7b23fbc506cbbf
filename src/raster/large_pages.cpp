#include "raster/large_pages.h"

#include <sys/mman.h>

namespace rodida {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Below this the buffer takes one huge page for less than half of it: ordinary memory.
constexpr size_t kLarge = kHugePage / 2;

size_t WholeHugePages(size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

void* AllocateLarge(size_t bytes) {
  if (bytes < kLarge) return ::operator new(bytes);
  if (bytes > WholeHugePages(bytes)) throw std::bad_alloc();  // rounding up would wrap
  const size_t whole = WholeHugePages(bytes);
  void* memory = ::operator new (whole, std::align_val_t{kHugePage});
  // Only a hint: where the kernel declines, the pages are ordinary ones.
  madvise(memory, whole, MADV_HUGEPAGE);
  return memory;
}

void FreeLarge(void* memory, size_t bytes) {
  if (bytes < kLarge) {
    ::operator delete(memory);
  } else {
    ::operator delete (memory, std::align_val_t{kHugePage});
  }
}

}  // namespace rodida
