// The words every pass over the program reads from a line, kept per program line for a run.
//
// A run reads the program four times (view fitting, preview, simulation, overlay), and each
// time parses the command number and the X, Y and Z words of every line. The parsed singles do
// not depend on the machine state (the unit factor and the coordinate mode are applied after),
// so the first pass keeps them and the others read them back. Each word is a column of its own
// (word_column.h), a byte or two a line for most programs.
#pragma once

#include <array>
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

class LineWordCache {
 public:
  // Room for a program of `lines` lines, nothing known yet.
  void Reset(size_t lines) {
    for (WordColumn* column : {&number_, &x_, &y_, &z_}) column->Reset(lines);
    known_.assign(lines, false);
    angles_.fill(KeptAngle{});
  }
  // Whether the cache has room for a program of `lines` lines.
  bool Covers(size_t lines) const { return known_.size() == lines; }

  // Whether the words of program line `line` are kept: a line is kept only when it was read
  // as its own text, so it holds no placeholder.
  bool Knows(int32_t line) const { return Holds(line) && known_[static_cast<size_t>(line)]; }

  // The words kept for program line `line` into `words`; false (and `words` as it was) where
  // none are kept.
  bool Find(int32_t line, LineWords& words) const {
    if (!Knows(line)) return false;
    const auto i = static_cast<size_t>(line);
    words = {number_[i], x_[i], y_[i], z_[i]};
    return true;
  }

  // Keeps the words of `line`; a line beyond the room given to Reset is not kept (false).
  bool Store(int32_t line, const LineWords& words) {
    if (!Holds(line)) return false;
    const auto i = static_cast<size_t>(line);
    number_.Set(i, words.number);
    x_.Set(i, words.x);
    y_.Set(i, words.y);
    z_.Set(i, words.z);
    known_[i] = true;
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
  static constexpr int kAngleBits = 12;
  struct KeptAngle {
    bool known = false;
    int32_t dx = 0;
    int32_t dy = 0;
    float angle = 0.0f;
  };

  bool Holds(int32_t line) const { return line >= 0 && static_cast<size_t>(line) < known_.size(); }

  WordColumn number_;
  WordColumn x_;
  WordColumn y_;
  WordColumn z_;
  std::vector<bool> known_;
  std::array<KeptAngle, size_t{1} << kAngleBits> angles_{};
};

}  // namespace rodida
