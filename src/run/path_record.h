// Which program line drew which pixels: a display-only record of the simulation pass, for
// highlighting a line's path and for picking the line under a point of the picture.
//
// The record is a list of strokes, each a polyline of canvas pixels drawn while one block was
// executed, with the pen's Z at each point and the pen width it was drawn with. The path tracer
// (path_tracer.h) adds a point every few pixels of the pen's way, where Z changes and where each
// block ends; a point that continues the last segment in the same direction (Z included)
// replaces that segment's end, so that a straight move is one segment however many steps it
// takes. Beside it the record keeps the programmed contour, one polyline the same way, for the
// views of the path from the side. Nothing here is drawn into the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rodida {

// A canvas pixel: column, and row from the picture's top; and the pen's Z there, in the whole
// units the program gives Z in.
struct PathPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  bool operator==(const PathPoint&) const = default;
};

// One polyline of a line's path and the width of the pen that drew it.
struct PathStroke {
  std::vector<PathPoint> points;
  int32_t width = 0;
  bool operator==(const PathStroke&) const = default;
};

class PathRecord {
 public:
  void Clear();
  // From now on the pen draws for program line `line`; -1 stops recording (the preview, the
  // return move and the overlay belong to no line).
  void BeginBlock(int32_t line) {
    line_ = line;
    open_ = false;
  }
  // A line from `from` to `to` drawn `width` pixels wide.
  void Line(PathPoint from, PathPoint to, int32_t width) {
    if (line_ < 0) return;
    if (!open_ || width != width_) Open(from, width);
    if (to != points_.back()) Add(to);
  }

  // The strokes of program line `line`, in the order they were drawn.
  std::vector<PathStroke> PathOf(int32_t line) const;
  // The program line whose path passes nearest to the canvas point (x, y), or -1 when nothing
  // was recorded; `distance` receives how far off it passes.
  int32_t NearestLine(double x, double y, double* distance = nullptr) const;
  bool Empty() const { return strokes_.empty(); }
  size_t PointCount() const { return points_.size(); }
  // The bytes the record holds, kept and reserved.
  size_t MemoryBytes() const;

  // Every stroke in the order drawn, for views that show the whole path.
  struct StrokeView {
    int32_t line;
    int32_t width;
    std::span<const PathPoint> points;
  };
  size_t StrokeCount() const { return strokes_.size(); }
  StrokeView StrokeAt(size_t index) const;

  // The programmed contour goes on to `to` (the first point starts it).
  void ContourTo(PathPoint to);
  const std::vector<PathPoint>& Contour() const { return contour_; }

 private:
  struct Stroke {
    int32_t line;
    int32_t width;
    uint32_t first;
    uint32_t count;
  };

  void Open(PathPoint from, int32_t width);
  void Add(PathPoint to);

  std::vector<PathPoint> points_;
  std::vector<Stroke> strokes_;
  std::vector<PathPoint> contour_;
  int32_t line_ = -1;
  int32_t width_ = 0;
  bool open_ = false;
};

}  // namespace rodida
