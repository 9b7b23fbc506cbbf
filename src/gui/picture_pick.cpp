#include "gui/picture_pick.h"

#include <algorithm>

namespace rodida {

namespace {

// The record follows the drawn pixels to within about a pixel (a point every few pixels, each
// at a whole pixel): however far the picture is enlarged, a click on a drawn pixel reaches.
constexpr double kRecordSlack = 1.5;

}  // namespace

int32_t PickedLine(const PathRecord& record, double x, double y, double zoomScale) {
  double distance = 0;
  const int32_t line = record.NearestLine(x, y, &distance);
  return WithinReach(record, line, distance, zoomScale) ? line : -1;
}

bool WithinReach(const PathRecord& record, int32_t line, double distance, double zoomScale) {
  if (line < 0) return false;
  double reach = std::max(kPickReach / std::max(zoomScale, 1.0), kRecordSlack);
  for (const PathStroke& stroke : record.PathOf(line)) reach = std::max(reach, stroke.width / 2.0);
  return distance <= reach;
}

}  // namespace rodida
