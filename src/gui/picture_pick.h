// Which program line a click on the picture picks: the line whose recorded path passes nearest,
// when it passes within reach of the click; a click farther from every path picks none.
#pragma once

#include <cstdint>

#include "run/path_record.h"

namespace rodida {

// The reach, in screen pixels, where the line's band is narrower.
constexpr double kPickReach = 12.0;

// The line picked at canvas point (x, y) of a picture shown `zoomScale` times enlarged, or -1:
// the nearest line's path must pass within kPickReach screen pixels of it, or within half the
// width of the widest band that line drew if that is more.
int32_t PickedLine(const PathRecord& record, double x, double y, double zoomScale);
// Whether a path of `line` that passes `distance` canvas pixels from a click is within that
// reach; false for no line (-1). The views that show the path another way measure the
// distance themselves.
bool WithinReach(const PathRecord& record, int32_t line, double distance, double zoomScale);

}  // namespace rodida
