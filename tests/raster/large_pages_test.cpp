// The canvas's buffers: a large one comes in whole 2 MiB pieces, aligned, that may become huge
// pages; a small one is ordinary memory. Both hold what is written anywhere in them.
#include "raster/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rodida {
namespace {

TEST(LargePages, BuffersHoldTheirValuesLargeOnesAligned) {
  constexpr size_t kHugePage = size_t{2} << 20;
  const struct Case {
    size_t pixels;
    bool aligned;
  } cases[] = {{1, false}, {1000, false}, {880 * 496, true}, {3 * 1024 * 1024 + 1, true}};
  for (const Case& c : cases) {
    std::vector<uint32_t, LargePageAllocator<uint32_t>> buffer(c.pixels, 0xFFFFFFFFu);
    buffer.back() = 7;
    EXPECT_EQ(buffer.front(), c.pixels == 1 ? 7u : 0xFFFFFFFFu) << c.pixels;
    EXPECT_EQ(buffer.back(), 7u) << c.pixels;
    if (c.aligned) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % kHugePage, 0u) << c.pixels;
    }
    buffer.resize(c.pixels * 2, 1);  // a new buffer, the old one given back
    EXPECT_EQ(buffer[c.pixels - 1], 7u) << c.pixels;
    EXPECT_EQ(buffer.back(), 1u) << c.pixels;
  }
}

TEST(LargePages, SizesBeyondMemoryAreRefused) {
  LargePageAllocator<uint32_t> allocator;
  EXPECT_THROW(allocator.allocate(SIZE_MAX / 2), std::bad_alloc);
  EXPECT_THROW(allocator.allocate(SIZE_MAX / sizeof(uint32_t) - 100), std::bad_alloc);
}

}  // namespace
}  // namespace rodida
