// The words every pass over the program reads from a line, kept per program line for a run.
//
// A run reads the program four times (view fitting, preview, simulation, overlay), and each
// time parses the command number and the X, Y and Z words of every line. The parsed singles do
// not depend on the machine state (the unit factor and the coordinate mode are applied after),
// so the first pass keeps them and the others read them back. Each word is a column of its own
// (word_column.h), a byte or two a line for most programs.
//
// The lines are kept in chunks of kChunkLines, each with columns of its own, so that a long
// program's chunks can be filled on several threads at once (line_word_fill.h): what a chunk
// keeps depends only on its own lines, never on the threads or the order they came in.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/word_column.h"

namespace rodida {

struct LineWords {
  float number = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class LineWordFill;

class LineWordCache {
 public:
  static constexpr unsigned kChunkBits = 12;
  static constexpr size_t kChunkLines = size_t{1} << kChunkBits;

  // Room for a program of `lines` lines, nothing known yet. Throws std::bad_alloc where the
  // memory left could not hold the words of so many lines.
  void Reset(size_t lines);
  // Whether the cache has room for a program of `lines` lines.
  bool Covers(size_t lines) const { return lines_ == lines; }

  // Whether the words of program line `line` are kept: a line is kept only when it was read
  // as its own text, so it holds no placeholder. While a fill runs, a line of a chunk that a
  // helper is still filling is not known yet: the pass reads it itself instead of waiting.
  bool Knows(int32_t line) const {
    if (!Holds(line)) return false;
    if (fill_ != nullptr && ChunkIndex(line) != readyChunk_ && !ChunkReady(ChunkIndex(line))) {
      return false;
    }
    const Chunk& chunk = chunks_[ChunkIndex(line)];
    const size_t i = LineInChunk(line);
    return (chunk.known[i / 64] >> i % 64 & 1) != 0;
  }

  // The words kept for program line `line` into `words`; false (and `words` as it was) where
  // none are kept.
  bool Find(int32_t line, LineWords& words) const {
    if (!Knows(line)) return false;
    words = Kept(line);
    return true;
  }
  // The words kept for a line that Knows says are.
  LineWords Kept(int32_t line) const {
    const Chunk& chunk = chunks_[ChunkIndex(line)];
    const size_t i = LineInChunk(line);
    return {chunk.number[i], chunk.x[i], chunk.y[i], chunk.z[i]};
  }

  // Keeps the words of `line`; a line beyond the room given to Reset is not kept (false). A
  // line of a chunk that a helper is still filling is left to the helper.
  bool Store(int32_t line, const LineWords& words) {
    if (!Holds(line)) return false;
    if (fill_ != nullptr && ChunkIndex(line) != readyChunk_ && !ChunkReady(ChunkIndex(line))) {
      return true;
    }
    Keep(ChunkIndex(line), LineInChunk(line), words);
    return true;
  }

  // The angle of a move by (dx, dy) from `angle` (the arc tangent the decoder takes), kept for
  // the directions met last: the passes meet every direction again, and programs repeat
  // theirs. A small table of fixed size, whatever the program's length.
  template <typename AngleFn>
  float Angle(int32_t dy, int32_t dx, AngleFn angle) {
    const uint32_t slot =
        (static_cast<uint32_t>(dx) * 0x9E3779B1u ^ static_cast<uint32_t>(dy) * 0x85EBCA77u) >>
        (32 - kAngleBits);
    KeptAngle& kept = angles_[slot];
    if (kept.known && kept.dx == dx && kept.dy == dy) return kept.angle;
    kept = {true, dx, dy, angle(dy, dx)};
    return kept.angle;
  }

 private:
  friend class LineWordFill;

  static constexpr int kAngleBits = 12;
  struct KeptAngle {
    bool known = false;
    int32_t dx = 0;
    int32_t dy = 0;
    float angle = 0.0f;
  };

  // A fill's progress through a chunk: open (nobody fills it; lines are kept one by one),
  // taken by the pass (which keeps its lines one by one as it reads them), claimed by a helper
  // that fills it, filled, or failed for want of memory.
  enum ChunkState : int { kOpen, kTaken, kClaimed, kFilled, kFailed };
  struct Chunk {
    WordColumn number;
    WordColumn x;
    WordColumn y;
    WordColumn z;
    std::array<uint64_t, kChunkLines / 64> known{};  // a bit for each line kept
    bool opened = false;                             // whether the columns are made
    std::atomic<int> state{kOpen};

    Chunk() = default;
    // A copy of a cache that no fill is running over.
    Chunk(const Chunk& other)
        : number(other.number),
          x(other.x),
          y(other.y),
          z(other.z),
          known(other.known),
          opened(other.opened),
          state(other.state.load(std::memory_order_relaxed)) {}
    Chunk& operator=(const Chunk& other) {
      number = other.number;
      x = other.x;
      y = other.y;
      z = other.z;
      known = other.known;
      opened = other.opened;
      state.store(other.state.load(std::memory_order_relaxed), std::memory_order_relaxed);
      return *this;
    }
  };

  bool Holds(int32_t line) const { return line >= 0 && static_cast<size_t>(line) < lines_; }
  static size_t ChunkIndex(int32_t line) { return static_cast<size_t>(line) >> kChunkBits; }
  static size_t LineInChunk(int32_t line) { return static_cast<size_t>(line) & (kChunkLines - 1); }
  size_t ChunkCount() const { return (lines_ + kChunkLines - 1) / kChunkLines; }
  size_t LinesOfChunk(size_t chunk) const {
    return std::min(kChunkLines, lines_ - chunk * kChunkLines);
  }

  // The chunk's columns, made when its first line is kept.
  Chunk& Open(size_t chunkIndex) {
    Chunk& chunk = chunks_[chunkIndex];
    if (!chunk.opened) {
      const size_t lines = LinesOfChunk(chunkIndex);
      for (WordColumn* column : {&chunk.number, &chunk.x, &chunk.y, &chunk.z}) {
        column->Reset(lines);
      }
      chunk.opened = true;
    }
    return chunk;
  }

  void Keep(size_t chunkIndex, size_t i, const LineWords& words) {
    Chunk& chunk = Open(chunkIndex);
    chunk.number.Set(i, words.number);
    chunk.x.Set(i, words.x);
    chunk.y.Set(i, words.y);
    chunk.z.Set(i, words.z);
    chunk.known[i / 64] |= uint64_t{1} << i % 64;
  }

  // Defined with the fill: whether the chunk is the pass's to read and keep, taking it where no
  // helper has.
  bool ChunkReady(size_t chunk) const;

  size_t lines_ = 0;
  std::vector<Chunk> chunks_;
  // The fill running over the chunks, if any (set and cleared by LineWordFill), and the chunk
  // found ready last: the pass reads the lines in order, and a ready chunk stays ready.
  LineWordFill* fill_ = nullptr;
  mutable size_t readyChunk_ = SIZE_MAX;
  std::array<KeptAngle, size_t{1} << kAngleBits> angles_{};
};

}  // namespace rodida
