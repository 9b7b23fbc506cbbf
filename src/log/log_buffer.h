// The bytes the log builds its lines in. New room is left as it is, not filled: the log writes
// every byte it keeps before anything reads it, and a short run's log touches only the little
// of the buffer it uses.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace rodida {

class LogBuffer {
 public:
  size_t size() const { return size_; }
  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }

  // Room for at least `size` bytes, the first `keep` of them kept.
  void Reserve(size_t size, size_t keep) {
    if (size <= size_) return;
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(size);
    if (keep > 0) std::memcpy(bytes.get(), bytes_.get(), keep);
    bytes_ = std::move(bytes);
    size_ = size;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

}  // namespace rodida
