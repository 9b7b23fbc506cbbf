// The words every pass over the program reads from a line, kept per program line for a run.
//
// A run reads the program four times (view fitting, preview, simulation, overlay), and each
// time parses the command number and the X, Y and Z words of every line. The parsed singles do
// not depend on the machine state (the unit factor and the coordinate mode are applied after),
// so the first pass keeps them and the others read them back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    words_.assign(lines, LineWords{});
    known_.assign(lines, false);
    angles_.fill(KeptAngle{});
  }
  // Whether the cache has room for a program of `lines` lines.
  bool Covers(size_t lines) const { return words_.size() == lines; }

  // Whether the words of program line `line` are kept: a line is kept only when it was read
  // as its own text, so it holds no placeholder.
  bool Knows(int32_t line) const { return Holds(line) && known_[static_cast<size_t>(line)]; }

  // The words kept for program line `line`, or nullptr.
  LineWords* Find(int32_t line) {
    if (!Holds(line) || !known_[static_cast<size_t>(line)]) return nullptr;
    return &words_[static_cast<size_t>(line)];
  }

  // Keeps the words of `line` and returns the kept entry; a line beyond the room given to
  // Reset is not kept (nullptr).
  LineWords* Store(int32_t line, const LineWords& words) {
    if (!Holds(line)) return nullptr;
    words_[static_cast<size_t>(line)] = words;
    known_[static_cast<size_t>(line)] = true;
    return &words_[static_cast<size_t>(line)];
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

  bool Holds(int32_t line) const { return line >= 0 && static_cast<size_t>(line) < words_.size(); }

  std::vector<LineWords> words_;
  std::vector<bool> known_;
  std::array<KeptAngle, size_t{1} << kAngleBits> angles_{};
};

}  // namespace rodida
