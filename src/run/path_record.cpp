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

// Whether `b` lies on the segment from `a` to `to` (it then need not be a vertex): the way goes
// on in the same direction, in X, Y and Z.
bool GoesStraightOn(PathPoint a, PathPoint b, PathPoint to) {
  const int64_t abx = int64_t{b.x} - a.x, aby = int64_t{b.y} - a.y, abz = int64_t{b.z} - a.z;
  const int64_t bcx = int64_t{to.x} - b.x, bcy = int64_t{to.y} - b.y, bcz = int64_t{to.z} - b.z;
  // Pixels lie within 2^25 and Z within 2^32 of each other: no cross product overflows.
  const bool parallel = abx * bcy == aby * bcx && aby * bcz == abz * bcy && abz * bcx == abx * bcz;
  if (!parallel) return false;
  // Of parallel ways all three terms have one sign, so the dot product's is exact in doubles.
  const auto term = [](int64_t a, int64_t b) { return static_cast<double>(a) * b; };
  return term(abx, bcx) + term(aby, bcy) + term(abz, bcz) > 0;
}

}  // namespace

void PathRecord::Clear() {
  points_.clear();
  strokes_.clear();
  contour_.clear();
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
  if (stroke.count >= 2 && GoesStraightOn(points_[points_.size() - 2], points_.back(), to)) {
    points_.back() = to;
    return;
  }
  points_.push_back(to);
  ++stroke.count;
}

void PathRecord::ContourTo(PathPoint to) {
  const size_t n = contour_.size();
  if (n > 0 && contour_.back() == to) return;
  if (n >= 2 && GoesStraightOn(contour_[n - 2], contour_[n - 1], to)) {
    contour_.back() = to;
  } else {
    contour_.push_back(to);
  }
}

size_t PathRecord::MemoryBytes() const {
  return points_.capacity() * sizeof(PathPoint) + strokes_.capacity() * sizeof(Stroke) +
         contour_.capacity() * sizeof(PathPoint);
}

PathRecord::StrokeView PathRecord::StrokeAt(size_t index) const {
  const Stroke& stroke = strokes_[index];
  return {stroke.line, stroke.width, {points_.data() + stroke.first, stroke.count}};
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
