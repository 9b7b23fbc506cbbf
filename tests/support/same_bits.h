// Reals compared as the log prints them: bit for bit, so that -0 and +0 differ (== takes them
// for equal) and a value that prints differently never passes.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

namespace rodida::testing {

// Nine significant digits tell every single apart; a zero shows its sign ("-0").
inline std::string SignedText(float v) {
  std::ostringstream text;
  text.precision(9);
  text << v;
  return text.str();
}

// Use as EXPECT_TRUE(SameBits(expected, actual)).
inline ::testing::AssertionResult SameBits(float expected, float actual) {
  if (std::bit_cast<uint32_t>(expected) == std::bit_cast<uint32_t>(actual)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "expected " << SignedText(expected) << ", actual " << SignedText(actual);
}

}  // namespace rodida::testing
