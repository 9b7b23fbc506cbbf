/*
 * Keeps drawn strokes as runs in one shared point array, each stroke holding its program line,
 * width, first index and count. Open starts a stroke and Add extends the last one, so Open has to
 * come first. PathOf and NearestLine read the runs back by line and by position.
 */
#include "gui/path_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rodida {

namespace {

// The squared distance from p to the segment a-b.
double SegmentDistance2(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  // A segment of no length would divide by zero; its distance is that to a.
  double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF d = p - (a + t * ab);
  return QPointF::dotProduct(d, d);
}

}  // namespace

void PathRecord::Clear() {
  points_.clear();
  strokes_.clear();
  line_ = -1;
  open_ = false;
}

void PathRecord::Open(QPoint from, int width) {
  strokes_.push_back(Stroke{line_, width, static_cast<uint32_t>(points_.size()), 1});
  points_.push_back(from);
  width_ = width;
  open_ = true;
}

void PathRecord::Add(QPoint to) {
  Stroke& stroke = strokes_.back();
  // With fewer than two points, a would belong to the stroke before.
  if (stroke.count >= 2) {
    const QPoint a = points_[points_.size() - 2];
    const QPoint b = points_.back();
    const QPoint ab = b - a, bc = to - b;
    // Same direction: b lies on the segment a-to, so it is not a vertex.
    if (int64_t{ab.x()} * bc.y() == int64_t{ab.y()} * bc.x() &&
        int64_t{ab.x()} * bc.x() + int64_t{ab.y()} * bc.y() > 0) {
      // After (0,0), (5,0), adding (9,0) leaves (0,0), (9,0); adding (2,0) instead turns back, so
      // (5,0) stays.
      points_.back() = to;
      return;
    }
  }
  points_.push_back(to);
  ++stroke.count;
}

std::vector<std::pair<QPolygon, int>> PathRecord::PathOf(int32_t line) const {
  std::vector<std::pair<QPolygon, int>> path;
  for (const Stroke& stroke : strokes_) {
    if (stroke.line != line) continue;
    QPolygon polyline(static_cast<int>(stroke.count));
    std::copy_n(points_.begin() + stroke.first, stroke.count, polyline.begin());
    path.emplace_back(std::move(polyline), stroke.width);
  }
  return path;
}

int32_t PathRecord::NearestLine(QPointF point, double* distance) const {
  double best = std::numeric_limits<double>::infinity();
  int32_t bestLine = -1;
  for (const Stroke& stroke : strokes_) {
    const QPoint* p = points_.data() + stroke.first;
    for (uint32_t i = 0; i < stroke.count; ++i) {
      // The last point is paired with itself, so a stroke of one point can be found too.
      const double d = SegmentDistance2(point, p[i], p[i + (i + 1 < stroke.count ? 1 : 0)]);
      if (d < best) {
        best = d;
        bestLine = stroke.line;
      }
    }
  }
  // Without strokes the distance is infinite and the line -1.
  if (distance != nullptr) *distance = std::sqrt(best);
  return bestLine;
}

}  // namespace rodida
