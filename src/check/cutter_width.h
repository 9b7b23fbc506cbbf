// A cutter wider than the whole program: its band covers everything the program draws. The
// common cause is a radius meant for another unit: the radius field is in tenths of the
// program's unit, so its default 50 is 5 mm after G71 but 5 inch after G70.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "check/finding_list.h"
#include "core/numeric.h"

namespace rodida {

// The box around a program's path, in internal units: the end points of its moves and the
// whole circles of its arcs (more than an arc covers, never less). Once the box is wider or
// taller than `most`, no cutter the program can have is wider: the box then stops growing,
// which spares the common move the arithmetic.
class ProgramExtent {
 public:
  explicit ProgramExtent(int64_t most = INT64_MAX) : most_(most) {}
  void Add(int64_t x, int64_t y) {
    if (wide_) return;
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    wide_ = Width() > most_ || Height() > most_;
  }
  void AddCircle(int64_t x, int64_t y, int64_t radius) {
    Add(x - radius, y - radius);
    Add(x + radius, y + radius);
  }
  bool Empty() const { return minX_ > maxX_; }
  int64_t Width() const { return maxX_ - minX_; }
  int64_t Height() const { return maxY_ - minY_; }

 private:
  int64_t most_;
  bool wide_ = false;
  int64_t minX_ = INT64_MAX;
  int64_t maxX_ = INT64_MIN;
  int64_t minY_ = INT64_MAX;
  int64_t maxY_ = INT64_MIN;
};

// The widest cutter (its diameter) a radius text can give, in internal units, under any unit
// command.
int64_t WidestCutter(const std::string& radiusText);

// The warning for a cutter of `cutterRadius` internal units (from the field's `radiusText`)
// that is wider than `extent` both ways, at `unitLine`, the line of the unit command whose
// `factor` the radius is read in (0 for none).
void CutterWidthFindings(const std::string& radiusText, int32_t cutterRadius, int32_t factor,
                         int32_t unitLine, const ProgramExtent& extent, FindingList& out);

}  // namespace rodida
