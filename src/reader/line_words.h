// The words every pass over the program reads from a line, kept per program line for a run.
//
// A run reads the program four times (view fitting, preview, simulation, overlay), and each
// time parses the command number and the X, Y and Z words of every line. The parsed singles do
// not depend on the machine state (the unit factor and the coordinate mode are applied after),
// so the first pass keeps them and the others read them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rodida {

struct LineWords {
  bool known = false;  // the line has been read in this run
  float number = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // The angle the line's move last took and the direction it took it of: a pass that meets
  // the same direction again takes the angle back instead of its arc tangent.
  bool angleKnown = false;
  int32_t angleDx = 0;
  int32_t angleDy = 0;
  float angle = 0.0f;
};

class LineWordCache {
 public:
  // Room for a program of `lines` lines, nothing known yet.
  void Reset(size_t lines) { words_.assign(lines, LineWords{}); }
  // Whether the cache has room for a program of `lines` lines.
  bool Covers(size_t lines) const { return words_.size() == lines; }

  // The words kept for program line `line`, or nullptr.
  LineWords* Find(int32_t line) {
    if (!Holds(line) || !words_[static_cast<size_t>(line)].known) return nullptr;
    return &words_[static_cast<size_t>(line)];
  }

  // Keeps the words of `line` and returns the kept entry; a line beyond the room given to
  // Reset is not kept (nullptr).
  LineWords* Store(int32_t line, const LineWords& words) {
    if (!Holds(line)) return nullptr;
    LineWords& kept = words_[static_cast<size_t>(line)];
    kept = words;
    kept.known = true;
    return &kept;
  }

 private:
  bool Holds(int32_t line) const { return line >= 0 && static_cast<size_t>(line) < words_.size(); }

  std::vector<LineWords> words_;
};

}  // namespace rodida
