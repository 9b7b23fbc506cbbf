#include "reader/word_column.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "reader/line_words.h"

namespace rodida {
namespace {

// Every line's value comes back bit for bit, whatever width the column takes for the number of
// distinct values (from one bit to sixteen an index, or the single itself where the values are
// too many for the lines), in whatever order the lines are set, or all of them at once.
TEST(WordColumn, KeepsEveryValueExactlyAtEveryWidth) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> special = {0.0f, -0.0f, nan, -nan, 1e38f, -1.5f, 0.1f};
  for (const size_t distinct : {1, 2, 5, 16, 17, 256, 257, 65536, 65537, 100000}) {
    // Each value nine times, each time far after the one before, then the special values.
    std::vector<float> expected;
    for (size_t i = 0; i < 9 * distinct; ++i) {
      expected.push_back(static_cast<float>(i % distinct) * 0.25f - 7.0f);
    }
    expected.insert(expected.end(), special.begin(), special.end());
    for (const char* order : {"forwards", "backwards", "all at once"}) {
      WordColumn column;
      if (order[0] == 'a') {
        column.Assign(expected);
      } else {
        column.Reset(expected.size());
        for (size_t k = 0; k < expected.size(); ++k) {
          const size_t i = order[0] == 'b' ? expected.size() - 1 - k : k;
          column.Set(i, expected[i]);
        }
      }
      for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(std::bit_cast<uint32_t>(column[i]), std::bit_cast<uint32_t>(expected[i]))
            << distinct << " values, line " << i << ", set " << order;
      }
    }
  }
}

TEST(WordColumn, ReadsZeroUntilSetAndAfterReset) {
  WordColumn column;
  column.Reset(3);
  column.Set(1, -0.0f);
  EXPECT_EQ(std::bit_cast<uint32_t>(column[0]), 0u);
  EXPECT_EQ(std::bit_cast<uint32_t>(column[1]), std::bit_cast<uint32_t>(-0.0f));
  for (size_t i = 0; i < 300; ++i) column.Set(2, static_cast<float>(i));  // widens
  column.Reset(2);
  EXPECT_EQ(column[1], 0.0f);
  column.Set(1, 4.5f);
  EXPECT_EQ(column[1], 4.5f);
}

// Setting a line after the column was assigned widens it as setting one by one does.
TEST(WordColumn, SetsALineAfterAllWereAssigned) {
  WordColumn column;
  column.Assign(std::vector<float>(64, 2.5f));
  for (size_t i = 0; i < 6; ++i) column.Set(i, static_cast<float>(i));
  EXPECT_EQ(column[5], 5.0f);
  EXPECT_EQ(column[6], 2.5f);
  column.Assign({});
  column.Assign({-0.0f});
  EXPECT_EQ(std::bit_cast<uint32_t>(column[0]), std::bit_cast<uint32_t>(-0.0f));
}

TEST(LineWordCache, FindsOnlyTheLinesStored) {
  LineWordCache cache;
  cache.Reset(2);
  LineWords words{1.0f, 2.0f, -3.5f, 4.0f};
  EXPECT_TRUE(cache.Store(1, words));
  EXPECT_FALSE(cache.Store(2, words));
  EXPECT_FALSE(cache.Store(-1, words));
  LineWords found{9.0f, 9.0f, 9.0f, 9.0f};
  EXPECT_FALSE(cache.Find(0, found));
  EXPECT_EQ(found.x, 9.0f);
  ASSERT_TRUE(cache.Find(1, found));
  EXPECT_EQ(found.number, 1.0f);
  EXPECT_EQ(found.x, 2.0f);
  EXPECT_EQ(found.y, -3.5f);
  EXPECT_EQ(found.z, 4.0f);
}

}  // namespace
}  // namespace rodida
