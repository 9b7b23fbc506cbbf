#include "run/path_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rodida {

namespace {

// The squared distance from (px, py) to the segment a-b.
double SegmentDistance2(double px, double py, PathPoint a, PathPoint b) {
  const double abx = static_cast<double>(b.x) - a.x, aby = static_cast<double>(b.y) - a.y;
  const double length2 = abx * abx + aby * aby;
  double t = length2 > 0 ? ((px - a.x) * abx + (py - a.y) * aby) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double dx = px - (a.x + abx * t), dy = py - (a.y + aby * t);
  return dx * dx + dy * dy;
}

}  // namespace

void PathRecord::Clear() {
  points_.clear();
  strokes_.clear();
  line_ = -1;
  open_ = false;
}

void PathRecord::Open(PathPoint from, int32_t width) {
  strokes_.push_back(Stroke{line_, width, static_cast<uint32_t>(points_.size()), 1});
  points_.push_back(from);
  width_ = width;
  open_ = true;
}

void PathRecord::Add(PathPoint to) {
  Stroke& stroke = strokes_.back();
  if (stroke.count >= 2) {
    const PathPoint a = points_[points_.size() - 2];
    const PathPoint b = points_.back();
    const int64_t abx = int64_t{b.x} - a.x, aby = int64_t{b.y} - a.y;
    const int64_t bcx = int64_t{to.x} - b.x, bcy = int64_t{to.y} - b.y;
    // Same direction: b lies on the segment a-to, so it is not a vertex.
    if (abx * bcy == aby * bcx && abx * bcx + aby * bcy > 0) {
      points_.back() = to;
      return;
    }
  }
  points_.push_back(to);
  ++stroke.count;
}

std::vector<PathStroke> PathRecord::PathOf(int32_t line) const {
  std::vector<PathStroke> path;
  for (const Stroke& stroke : strokes_) {
    if (stroke.line != line) continue;
    const auto first = points_.begin() + stroke.first;
    path.push_back(PathStroke{{first, first + stroke.count}, stroke.width});
  }
  return path;
}

int32_t PathRecord::NearestLine(double x, double y, double* distance) const {
  double best = std::numeric_limits<double>::infinity();
  int32_t bestLine = -1;
  for (const Stroke& stroke : strokes_) {
    const PathPoint* p = points_.data() + stroke.first;
    for (uint32_t i = 0; i < stroke.count; ++i) {
      const double d = SegmentDistance2(x, y, p[i], p[i + (i + 1 < stroke.count ? 1 : 0)]);
      if (d < best) {
        best = d;
        bestLine = stroke.line;
      }
    }
  }
  if (distance != nullptr) *distance = std::sqrt(best);
  return bestLine;
}

}  // namespace rodida
