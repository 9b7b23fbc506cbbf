/*
 * Warns when the cutter's diameter exceeds both sides of the box around the program's path. The
 * diameter, the box and the factor share one scale of internal steps, and lengths turn into the
 * program's unit only for the message. The bound over all unit factors needs just the radius text,
 * so it can be had before the unit is known.
 */
#include "check/cutter_width.h"

#include <algorithm>

#include "core/dialect.h"
#include "run/draw_run.h"

namespace rodida {

namespace {

// The radius in the program's unit, and where that unit comes from.
std::string RadiusText(int32_t cutterRadius, int32_t factor) {
  const std::string length = LengthText(static_cast<Ext>(cutterRadius), factor);
  if (factor == kInchFactor)
    return length + " after G70 (the radius is in tenths of the program's unit)";
  if (factor == kMetricFactor)
    return length + " after G71 (the radius is in tenths of the program's unit)";
  return length +
         " program units (the radius is in tenths of the program's unit, and no G70 or G71 "
         "sets one)";
}

}  // namespace

int64_t WidestCutter(const std::string& radiusText) {
  int64_t widest = 0;
  for (const int32_t factor : kUnitFactors) {
    // A negative radius counts by its size here, so the bound covers its band too.
    widest = std::max(widest, 2 * Abs64(CutterRadiusOf(radiusText, factor)));
  }
  return widest;
}

void CutterWidthFindings(const std::string& radiusText, int32_t cutterRadius, int32_t factor,
                         int32_t unitLine, const ProgramExtent& extent, FindingList& out) {
  // The empty test must precede any use of the width: an empty box would give INT64_MIN -
  // INT64_MAX, which overflows.
  if (extent.Empty() || cutterRadius <= 0) return;
  // Widened before doubling, since a radius from 2^30 steps up would overflow 32 bits.
  const int64_t across = 2 * int64_t{cutterRadius};
  const int64_t widest = std::max(extent.Width(), extent.Height());
  // A program that never leaves one point has no extent to compare with.
  if (widest == 0 || across <= widest) return;
  const auto length = [factor](int64_t steps) {
    return LengthText(static_cast<Ext>(steps), factor);
  };
  out.Warn(unitLine, "the cutter radius \"" + radiusText + "\" is " +
                         RadiusText(cutterRadius, factor) + ": the cutter, " + length(across) +
                         " across, is wider than the whole program (" +
                         UnitsOf(static_cast<Ext>(extent.Width()), factor) + " by " +
                         length(extent.Height()) + "), so it cuts all of it");
}

}  // namespace rodida
