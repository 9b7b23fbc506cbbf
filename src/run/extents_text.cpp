/*
 * Formats step boxes as text: X and Y are converted with the unit factor through UnitsText, while
 * Z is printed as stored. ExtentsLine adds the unit's name after a box's figures, which BoxFigures
 * alone leaves out.
 */
#include "run/extents_text.h"

#include "core/dialect.h"
#include "motion/step_pen.h"

namespace rodida {

namespace {

std::string UnitName(int32_t unitFactor) {
  if (unitFactor == kMetricFactor) return "mm";
  if (unitFactor == kInchFactor) return "inch";
  return "steps";
}

std::string BoxText(const StepBox& box, int32_t unitFactor) {
  return BoxFigures(box, unitFactor) + " " + UnitName(unitFactor);
}

}  // namespace

std::string BoxFigures(const StepBox& box, int32_t unitFactor) {
  return "X " + UnitsText(box.xLow, unitFactor) + " " + UnitsText(box.xHigh, unitFactor) + " Y " +
         UnitsText(box.yLow, unitFactor) + " " + UnitsText(box.yHigh, unitFactor) + " Z " +
         std::to_string(box.zLow) + " " + std::to_string(box.zHigh);
}

std::string ExtentsLine(const PathExtents& extents, int32_t unitFactor) {
  if (extents.path.Empty()) return "extents: no path";
  // A run can have a path and still no cut; the empty box's bounds are then not formatted.
  const std::string cut =
      extents.cut.Empty() ? ", no cut" : ", cut: " + BoxText(extents.cut, unitFactor);
  return "extents: " + BoxText(extents.path, unitFactor) + cut;
}

}  // namespace rodida
