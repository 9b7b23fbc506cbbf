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
  }

  // The words kept for program line `line`, or nullptr.
  const LineWords* Find(int32_t line) const {
    if (!Holds(line) || !known_[static_cast<size_t>(line)]) return nullptr;
    return &words_[static_cast<size_t>(line)];
  }

  // Keeps the words of `line`; a line beyond the room given to Reset is not kept.
  void Store(int32_t line, const LineWords& words) {
    if (!Holds(line)) return;
    words_[static_cast<size_t>(line)] = words;
    known_[static_cast<size_t>(line)] = true;
  }

 private:
  bool Holds(int32_t line) const { return line >= 0 && static_cast<size_t>(line) < words_.size(); }

  std::vector<LineWords> words_;
  std::vector<bool> known_;
};

}  // namespace rodida
