#include "reader/line_words.h"

#include <cstdint>
#include <memory>

#include "reader/line_word_fill.h"

namespace rodida {

namespace {

// The most a line's words take: four indexes of the widest 16 bits.
constexpr size_t kMostBytesPerLine = 8;

// Asks for `bytes` and gives them back at once. The columns take their room chunk by chunk
// as the first pass goes; a program too large for the memory left then fails here, where the
// run has not started and the failure is told cleanly, instead of deep in a pass. Untouched but
// for one byte, the room costs the system nothing but addresses.
void EnsureRoom(size_t bytes) {
  if (bytes == 0) return;
  const std::unique_ptr<uint8_t[]> room(new uint8_t[bytes]);
  *static_cast<volatile uint8_t*>(room.get()) = 0;  // asked for and used: not left out
}

}  // namespace

void LineWordCache::Reset(size_t lines) {
  lines_ = 0;
  chunks_.clear();
  EnsureRoom(lines * kMostBytesPerLine);
  lines_ = lines;
  chunks_ = std::vector<Chunk>(ChunkCount());
  angles_.fill(KeptAngle{});
}

bool LineWordCache::ChunkReady(size_t chunk) const {
  if (!fill_->Ready(chunk)) return false;
  readyChunk_ = chunk;
  return true;
}

}  // namespace rodida
