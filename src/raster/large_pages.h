// Memory for the canvas's pixel buffer and its relief. A new picture is written whole at once
// (white), and in pages of 4 KiB that costs one page fault per page: some 430 for the default
// 880 x 496 picture, about a millisecond, as much as drawing four large circles. A buffer of a
// megabyte or more is therefore asked for in whole 2 MiB pieces, aligned, and the kernel is told
// that it may back them with huge pages (which it does where its setting for transparent huge
// pages is "madvise" or "always"): then the picture is one or two faults. Smaller buffers, and
// all of them where the kernel declines, are ordinary memory.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace rodida {

void* AllocateLarge(size_t bytes);
void FreeLarge(void* memory, size_t bytes);

// A std::allocator for the canvas's buffers, through AllocateLarge.
template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* memory, size_t n) { FreeLarge(memory, n * sizeof(T)); }

  friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

}  // namespace rodida
