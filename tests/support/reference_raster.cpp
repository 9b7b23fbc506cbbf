#include "support/reference_raster.h"

#include <algorithm>

namespace rodida::testing {

namespace {

__extension__ using Wide = __int128;

constexpr Color kWhite = 0xFFFFFF;

Color Visible(Color color) {
  return color == kWindowColor ? kWhite : color;
}

// Whether the centre of pixel (i, j) lies within width / 2 of the line from a to b. Everything
// is doubled, so that the half-pixel offsets of even widths are whole numbers.
bool Covered(int64_t i, int64_t j, int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t width) {
  const int64_t shift = width % 2 == 0 ? 1 : 0;
  const Wide cx = Wide{2} * i + shift, cy = Wide{2} * j + shift;
  const Wide px = Wide{2} * ax, py = Wide{2} * ay, qx = Wide{2} * bx, qy = Wide{2} * by;
  const Wide r2 = Wide{width} * width;
  const Wide dx = qx - px, dy = qy - py;
  const Wide vx = cx - px, vy = cy - py;
  const Wide along = vx * dx + vy * dy;
  const Wide length2 = dx * dx + dy * dy;
  if (length2 == 0 || along <= 0) return vx * vx + vy * vy <= r2;
  if (along >= length2) return (cx - qx) * (cx - qx) + (cy - qy) * (cy - qy) <= r2;
  const Wide across = vx * dy - vy * dx;
  return across * across <= r2 * length2;
}

}  // namespace

ReferencePicture::ReferencePicture(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, kWhite),
      depths_(static_cast<size_t>(width) * height, 0) {}

void ReferencePicture::Set(int64_t x, int64_t y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t cell = static_cast<size_t>(y) * width_ + static_cast<size_t>(x);
  pixels_[cell] = Visible(color);
  depths_[cell] = std::min(depths_[cell], lineZ_);
}

void ReferencePicture::Replay(const std::vector<RecordingCanvas::Record>& records) {
  int64_t x = 0, y = 0;
  const RecordingCanvas::Record* previous = nullptr;
  for (const auto& r : records) {
    switch (r.op) {
      case RecordingCanvas::Op::kMoveTo:
        x = r.x;
        y = r.y;
        break;
      case RecordingCanvas::Op::kLineTo:
        // A line of length 0 where the last line, with the same pen and Z, ended adds nothing.
        if (!(previous != nullptr && previous->op == RecordingCanvas::Op::kLineTo && r.x == x &&
              r.y == y && r.color == previous->color && r.width == previous->width &&
              r.z == previous->z)) {
          lineZ_ = r.color == kRed ? std::min(r.z, 0) : 0;
          Line(x, y, r.x, r.y, r.color, r.width);
          lineZ_ = 0;
        }
        x = r.x;
        y = r.y;
        break;
      case RecordingCanvas::Op::kFillRect: {
        const int64_t right = r.width / 100000, bottom = r.width % 100000;
        for (int64_t row = r.y; row < bottom; ++row) {
          for (int64_t column = r.x; column < right; ++column) {
            Set(column, row, kWhite);
            if (column >= 0 && row >= 0 && column < width_ && row < height_) {
              depths_[static_cast<size_t>(row) * width_ + static_cast<size_t>(column)] = 0;
            }
          }
        }
        break;
      }
    }
    previous = &r;
  }
}

void ReferencePicture::Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color,
                            int64_t width) {
  if (width <= 1) {
    ThinLine(x0, y0, x1, y1, color);
  } else {
    WideLine(x0, y0, x1, y1, color, width);
  }
}

void ReferencePicture::ThinLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color) {
  const bool alongX = std::max(x0, x1) - std::min(x0, x1) >= std::max(y0, y1) - std::min(y0, y1);
  // (major, minor) of both ends, the first with the smaller major coordinate.
  int64_t m0 = alongX ? x0 : y0, n0 = alongX ? y0 : x0;
  int64_t m1 = alongX ? x1 : y1, n1 = alongX ? y1 : x1;
  if (m0 > m1) {
    std::swap(m0, m1);
    std::swap(n0, n1);
  }
  const int64_t limit = alongX ? width_ - 1 : height_ - 1;
  for (int64_t m = std::max<int64_t>(m0, 0); m <= std::min(m1, limit); ++m) {
    int64_t n = n0;
    if (m1 != m0) {
      // n0 + (m - m0) (n1 - n0) / (m1 - m0): the nearest whole number, halves up.
      const Wide numerator = Wide{m - m0} * (n1 - n0), denominator = m1 - m0;
      Wide whole = numerator / denominator, rest = numerator % denominator;
      if (rest < 0) {
        whole -= 1;
        rest += denominator;
      }
      if (2 * rest >= denominator) whole += 1;
      n = n0 + static_cast<int64_t>(whole);
    }
    if (alongX) {
      Set(m, n, color);
    } else {
      Set(n, m, color);
    }
  }
}

// Row by row over the picture: the covered centres of a row are one run (the pen's shape is
// convex), found by walking in from both sides of the line's reach.
void ReferencePicture::WideLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color,
                                int64_t width) {
  const int64_t reach = width / 2 + 1;
  const int64_t top = std::max<int64_t>(std::min(y0, y1) - reach, 0);
  const int64_t bottom = std::min<int64_t>(std::max(y0, y1) + reach, height_ - 1);
  const int64_t left = std::max<int64_t>(std::min(x0, x1) - reach, 0);
  const int64_t right = std::min<int64_t>(std::max(x0, x1) + reach, width_ - 1);
  for (int64_t row = top; row <= bottom; ++row) {
    int64_t from = left;
    while (from <= right && !Covered(from, row, x0, y0, x1, y1, width)) ++from;
    if (from > right) continue;
    int64_t to = right;
    while (!Covered(to, row, x0, y0, x1, y1, width)) --to;
    for (int64_t column = from; column <= to; ++column) Set(column, row, color);
  }
}

}  // namespace rodida::testing
