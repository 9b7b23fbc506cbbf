// The words of a program line: the number written after a letter. Blanks in a line are passed
// over, so a program line as it stands reads like its copy without blanks.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "reader/line_words.h"

namespace rodida {

// The number text after the first occurrence of `letter` (exact case) in `line`: at most 255
// characters, "," read as ".", the leading run of "+-.0123456789". Empty when the letter is
// missing or last.
std::string WordText(std::string_view line, char letter);

// The word's value rounded to a single (0 for an empty number text).
float WordSingle(std::string_view line, char letter);

// The words the decoder reads from a program line: the number after its first character that
// is not a blank (the block's letter) and the X, Y and Z words, each as WordSingle gives it
// for the line's copy without blanks: the blanks of the line as it stands are passed over.
LineWords ReadLineWords(std::string_view line);

// A word's single times `factor` (exact), rounded to the nearest integer with halves to even;
// a 32-bit register keeps the low 32 bits. Inline: every pass scales three words a line.
inline int32_t ScaledWord(float single, int32_t factor) {
  // With a factor below 2^29 the product is exact in a double (24 + 29 bits), and rounding it
  // there (halves to even, the default mode) gives what rounding the extended product gives.
  constexpr int32_t kExactFactor = 1 << 29;
  if (factor > -kExactFactor && factor < kExactFactor) {
    const double product = static_cast<double>(single) * factor;
    if (std::fabs(product) < 0x1p62) return Wrap32(std::llrint(product));
  }
  return Wrap32(Round(static_cast<Ext>(single) * factor));
}

// The word's value rounded to a single, times `factor`, rounded to a single again.
float WordValue(std::string_view line, char letter, int32_t factor);

// ScaledWord of the word's single.
int32_t WordInt(std::string_view line, char letter, int32_t factor);

}  // namespace rodida
