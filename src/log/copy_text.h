// Copying the short texts of log lines (labels, block tails, program lines) without a library
// call: two overlapping fixed-size moves copy most of them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace rodida {

namespace copy_detail {

// The first and the last `chunk` of the `n` characters at `from` (chunk <= n <= 2 * chunk).
template <size_t chunk>
void CopyOverlapping(char* out, const char* from, size_t n) {
  std::memcpy(out, from, chunk);
  std::memcpy(out + n - chunk, from + n - chunk, chunk);
}

}  // namespace copy_detail

// Copies `text` to `out`, exactly its characters; returns the end of the copy.
inline char* CopyText(char* out, std::string_view text) {
  using copy_detail::CopyOverlapping;
  const size_t n = text.size();
  if (n >= 4 && n < 8) {
    CopyOverlapping<4>(out, text.data(), n);
  } else if (n >= 8 && n <= 16) {
    CopyOverlapping<8>(out, text.data(), n);
  } else if (n > 16 && n <= 32) {
    CopyOverlapping<16>(out, text.data(), n);
  } else if (n > 32 && n <= 64) {
    CopyOverlapping<32>(out, text.data(), n);
  } else if (n != 0) {
    std::memcpy(out, text.data(), n);
  }
  return out + n;
}

}  // namespace rodida
