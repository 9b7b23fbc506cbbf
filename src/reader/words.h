// The words of a program line: the number written after a letter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rodida {

// The number text after the first occurrence of `letter` (exact case) in `line`: at most 255
// characters, "," read as ".", the leading run of "+-.0123456789". Empty when the letter is
// missing or last.
std::string WordText(std::string_view line, char letter);

// The word's value rounded to a single (0 for an empty number text).
float WordSingle(std::string_view line, char letter);

// A word's single times `factor` (exact), rounded to the nearest integer with halves to even;
// a 32-bit register keeps the low 32 bits.
int32_t ScaledWord(float single, int32_t factor);

// The word's value rounded to a single, times `factor`, rounded to a single again.
float WordValue(std::string_view line, char letter, int32_t factor);

// ScaledWord of the word's single.
int32_t WordInt(std::string_view line, char letter, int32_t factor);

}  // namespace rodida
