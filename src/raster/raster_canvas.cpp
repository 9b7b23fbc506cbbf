#include "raster/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace rodida {

namespace {

__extension__ using Int128 = __int128;
using Real = long double;

// Beyond this many pixels, coordinates and widths leave the exact integer arithmetic.
constexpr int64_t kExact = int64_t{1} << 28;
// The widest pen whose short-line shapes are kept in tables.
constexpr int64_t kShapeLimit = 4096;
constexpr int64_t kNoLeft = std::numeric_limits<int64_t>::max();
constexpr int64_t kNoRight = std::numeric_limits<int64_t>::min();
// An empty row of a shape: far beyond any exact coordinate, and safe to add one to.
constexpr int64_t kEmptyLeft = int64_t{1} << 40;
constexpr uint32_t kWhite = 0xFFFFFFFF;

enum ShapeKind { kDot = 0, kDownRight = 1, kDownLeft = 2 };

Int128 FloorDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

Int128 CeilDiv(Int128 a, Int128 b) {
  Int128 q = a / b;
  if (a % b != 0 && (a < 0) == (b < 0)) ++q;
  return q;
}

// floor(sqrt(v)), exactly.
Int128 FloorSqrt(Int128 v) {
  if (v <= 0) return 0;
  Int128 r = static_cast<Int128>(std::sqrt(static_cast<Real>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// The two number types of the geometry: Int128 exact, Real for what lies beyond kExact.
// Bounds on an integer unknown may be rounded inwards at once; real ones are kept as they are.
Int128 LowerBound(Int128 r, Int128 c) {
  return CeilDiv(r, c);
}
Int128 UpperBound(Int128 r, Int128 c) {
  return FloorDiv(r, c);
}
Int128 Root(Int128 v) {
  return FloorSqrt(v);
}
Int128 FirstColumn(Int128 doubled) {
  return CeilDiv(doubled, 2);
}
Int128 LastColumn(Int128 doubled) {
  return FloorDiv(doubled, 2);
}
Real LowerBound(Real r, Real c) {
  return r / c;
}
Real UpperBound(Real r, Real c) {
  return r / c;
}
Real Root(Real v) {
  return std::sqrt(v);
}
Real FirstColumn(Real doubled) {
  return std::ceil(doubled / 2);
}
Real LastColumn(Real doubled) {
  return std::floor(doubled / 2);
}

int64_t ClampTo64(Int128 v, int64_t lo, int64_t hi) {
  return static_cast<int64_t>(std::clamp<Int128>(v, lo, hi));
}
int64_t ClampTo64(Real v, int64_t lo, int64_t hi) {
  return static_cast<int64_t>(std::clamp<Real>(v, static_cast<Real>(lo), static_cast<Real>(hi)));
}

// A wide pen's line in doubled coordinates (twice the pixel coordinates), so that the centres of
// an even pen's pixels, half a pixel off the line's points, are whole numbers too. The pixel in
// column i, row j has its centre at (2i + offset, 2j + offset); it is covered when that centre
// lies within `radius` (the pen's width, which is half of it doubled) of the line from a to b.
template <typename T>
struct Capsule {
  T ax, ay, bx, by, radius, offset;
  T dx, dy, length2, reach;  // b - a; |b - a|^2; radius * |b - a| (rounded down for integers)

  Capsule(T x0, T y0, T x1, T y1, T width, bool even)
      : ax(2 * x0), ay(2 * y0), bx(2 * x1), by(2 * y1), radius(width), offset(even ? 1 : 0) {
    dx = bx - ax;
    dy = by - ay;
    length2 = dx * dx + dy * dy;
    reach = Root(radius * radius * length2);
  }

  // The first and the last row whose centres may lie within the radius.
  T TopRow() const { return FirstColumn(std::min(ay, by) - radius - offset); }
  T BottomRow() const { return LastColumn(std::max(ay, by) + radius - offset); }

  // The columns of the row's covered pixels, clamped to [lo, hi]; false when there are none.
  // The covered centres of a row are one interval (the pen's shape is convex): the union of
  // what the two end discs and the band between them cover of it.
  bool Row(int64_t row, int64_t lo, int64_t hi, int64_t& left, int64_t& right) const {
    const T yc = 2 * static_cast<T>(row) + offset;
    bool any = false;
    T from = 0, to = 0;
    auto take = [&](T a, T b) {
      from = any ? std::min(from, a) : a;
      to = any ? std::max(to, b) : b;
      any = true;
    };
    auto disc = [&](T cx, T cy) {
      const T v = yc - cy;
      const T rest = radius * radius - v * v;
      if (rest >= 0) take(cx - Root(rest), cx + Root(rest));
    };
    disc(ax, ay);
    if (length2 != 0) {
      disc(bx, by);
      Band(yc, take);
    }
    if (!any) return false;
    left = ClampTo64(FirstColumn(from - offset), lo - 1, hi + 1);
    right = ClampTo64(LastColumn(to - offset), lo - 1, hi + 1);
    left = std::max(left, lo);
    right = std::min(right, hi);
    return left <= right;
  }

  // Centres (a + u, yc) with 0 <= u.d + v.dy <= |d|^2 (beside the line, not beyond its ends)
  // and |u.dy - v.dx| <= radius |d| (near it), where v = yc - ay.
  template <typename Take>
  void Band(T yc, Take take) const {
    const T v = yc - ay;
    bool empty = false, hasLow = false, hasHigh = false;
    T low = 0, high = 0;
    auto atLeast = [&](T c, T r) {  // c u >= r
      if (c == 0) {
        empty = empty || r > 0;
      } else if (c > 0) {
        const T b = LowerBound(r, c);
        low = hasLow ? std::max(low, b) : b;
        hasLow = true;
      } else {
        const T b = UpperBound(r, c);
        high = hasHigh ? std::min(high, b) : b;
        hasHigh = true;
      }
    };
    auto atMost = [&](T c, T r) { atLeast(-c, -r); };  // c u <= r
    atLeast(dx, -v * dy);
    atMost(dx, length2 - v * dy);
    atMost(dy, reach + v * dx);
    atLeast(dy, v * dx - reach);
    if (!empty && hasLow && hasHigh && low <= high) take(ax + low, ax + high);
  }
};

// Liang-Barsky: cuts the segment to the rectangle; false when nothing of it is inside.
bool Clip(Real& x0, Real& y0, Real& x1, Real& y1, Real left, Real top, Real right, Real bottom) {
  Real t0 = 0, t1 = 1;
  const Real dx = x1 - x0, dy = y1 - y0;
  const Real p[4] = {-dx, dx, -dy, dy};
  const Real q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const Real r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  const Real sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

bool Near(int64_t v, int64_t limit) {
  return v >= -limit && v <= limit;
}

// |a - b| <= 1, without overflow.
bool WithinOne(int64_t a, int64_t b) {
  return static_cast<uint64_t>(a) - static_cast<uint64_t>(b) + 1 <= 2;
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : Canvas(std::max(width, 1), std::max(height, 1)),
      pixels_(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), kWhite),
      spanLeft_(static_cast<size_t>(Height()), kNoLeft),
      spanRight_(static_cast<size_t>(Height()), kNoRight),
      spanTop_(Height()) {}

uint32_t RasterCanvas::PixelOf(Color color) {
  if (color == kWindowColor) return kWhite;
  return 0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

uint32_t RasterCanvas::PenRgb() {
  if (!rgbValid_ || rgbOf_ != PenColor()) {
    rgbOf_ = PenColor();
    rgb_ = PixelOf(rgbOf_);
    rgbValid_ = true;
  }
  return rgb_;
}

void RasterCanvas::MoveTo(int64_t x, int64_t y) {
  Flush();
  thinEndPainted_ = false;
  curX_ = x;
  curY_ = y;
}

void RasterCanvas::LineTo(int64_t x, int64_t y) {
  ++changes_;
  blank_ = false;
  // Most steps stay in their pixel: the thin pen has painted it, or the pending wide line's
  // round end covers it.
  if (x == curX_ && y == curY_ && (thinEndPainted_ || pending_)) return;
  if (PenWidth() <= 1) {
    if (thinEndPainted_ && WithinOne(x, curX_) && WithinOne(y, curY_)) {
      Plot(x, y);  // a unit step from the pixel painted last
      if (batchZ_ < 0) Cut(x, y);
    } else {
      ThinLine(curX_, curY_, x, y);
    }
    thinEndPainted_ = true;
  } else if (!pending_) {
    pending_ = true;
    startX_ = curX_;
    startY_ = curY_;
  } else if (!(startX_ == curX_ && startY_ == curY_) && !Continues(x, y)) {
    // (A pending dot is covered by the line from it.) The pending line is complete.
    WideLine(startX_, startY_, curX_, curY_);
    startX_ = curX_;
    startY_ = curY_;
  }
  curX_ = x;
  curY_ = y;
}

// A line that cuts to another Z than the batch's starts a batch of its own; the thin pen then
// paints its line from the current position, whose pixel it lowers too.
void RasterCanvas::SetStrokeZ(int32_t z) {
  if (!KeepsRelief()) return;
  z = PenColor() == kRed ? std::min(z, 0) : 0;
  if (z == batchZ_) return;
  Flush();
  thinEndPainted_ = false;
  batchZ_ = z;
}

// Whether the line to (x, y) goes on in the pending line's direction, exactly.
bool RasterCanvas::Continues(int64_t x, int64_t y) const {
  if (!Near(startX_, kExact) || !Near(startY_, kExact) || !Near(curX_, kExact) ||
      !Near(curY_, kExact) || !Near(x, kExact) || !Near(y, kExact)) {
    return false;
  }
  const int64_t px = curX_ - startX_, py = curY_ - startY_, qx = x - curX_, qy = y - curY_;
  return px * qy == py * qx && px * qx + py * qy > 0;
}

// Out of line: inlined into the thin line's loop it makes the loop take more instructions.
[[gnu::noinline]] void RasterCanvas::Plot(int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x)] =
      PenRgb();
}

// The relief's cell at a pixel the pen paints, lowered to the batch's Z.
void RasterCanvas::Cut(int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  relief_.LowerSpan(Width(), y, x, x, batchZ_);
}

// Decided once a line: a thin line's pixels are the most numerous of all.
void RasterCanvas::ThinLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (batchZ_ < 0) {
    ThinLineOf<true>(x0, y0, x1, y1);
  } else {
    ThinLineOf<false>(x0, y0, x1, y1);
  }
}

// Along the major axis every pixel; on the minor one the exact position rounded half up.
template <bool kCuts>
void RasterCanvas::ThinLineOf(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  const Int128 spanX = Int128{x1} - x0, spanY = Int128{y1} - y0;
  if (spanX >= -1 && spanX <= 1 && spanY >= -1 && spanY <= 1) {
    Plot(x0, y0);
    Plot(x1, y1);
    if constexpr (kCuts) {
      Cut(x0, y0);
      Cut(x1, y1);
    }
    return;
  }
  const bool steep = (spanY < 0 ? -spanY : spanY) > (spanX < 0 ? -spanX : spanX);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t majorEnd = steep ? Height() - 1 : Width() - 1;
  const int64_t minorEnd = steep ? Width() - 1 : Height() - 1;
  const int64_t from = std::max<int64_t>(x0, 0), to = std::min(x1, majorEnd);
  const bool exact = Near(x0, int64_t{1} << 60) && Near(x1, int64_t{1} << 60) &&
                     Near(y0, int64_t{1} << 60) && Near(y1, int64_t{1} << 60);
  const Int128 dx = Int128{x1} - x0, dy = Int128{y1} - y0;
  for (int64_t x = from; x <= to; ++x) {
    int64_t y;
    if (exact) {
      y = ClampTo64(FloorDiv(2 * (y0 * dx + (x - x0) * dy) + dx, 2 * dx), -1, minorEnd + 1);
    } else {
      const Real exactY = static_cast<Real>(y0) + (static_cast<Real>(x) - static_cast<Real>(x0)) *
                                                      static_cast<Real>(dy) / static_cast<Real>(dx);
      y = ClampTo64(std::floor(exactY + 0.5L), -1, minorEnd + 1);
    }
    const int64_t column = steep ? y : x, row = steep ? x : y;
    Plot(column, row);
    if constexpr (kCuts) Cut(column, row);
  }
}

// Rows first to last of the picture will be widened. Columns are left unclamped until the
// spans are painted: a row's spans are one run on the whole row line, inside the picture or not.
void RasterCanvas::TouchRows(int64_t first, int64_t last) {
  spanTop_ = std::min(spanTop_, first);
  spanBottom_ = std::max(spanBottom_, last);
}

void RasterCanvas::AddSpan(int64_t row, int64_t left, int64_t right) {
  TouchRows(row, row);
  const auto r = static_cast<size_t>(row);
  spanLeft_[r] = std::min(spanLeft_[r], left);
  spanRight_[r] = std::max(spanRight_[r], right);
}

// The shape placed with its start at (x, y), its rows stretched to the right by toX - x.
void RasterCanvas::AddShape(const RowShape& shape, int64_t x, int64_t y, int64_t toX) {
  const auto rows = static_cast<int64_t>(shape.left.size());
  const int64_t first = std::max<int64_t>(0, -(y + shape.top));
  const int64_t last = std::min<int64_t>(rows - 1, Height() - 1 - (y + shape.top));
  if (first > last) return;
  TouchRows(y + shape.top + first, y + shape.top + last);
  int64_t* left = spanLeft_.data() + (y + shape.top);
  int64_t* right = spanRight_.data() + (y + shape.top);
  const int64_t* shapeLeft = shape.left.data();
  const int64_t* shapeRight = shape.right.data();
  for (int64_t i = first; i <= last; ++i) {
    left[i] = std::min(left[i], x + shapeLeft[i]);
    right[i] = std::max(right[i], toX + shapeRight[i]);
  }
}

const RasterCanvas::RowShape& RasterCanvas::Shape(int kind) {
  // Two widths per shape: a run switches between its cutting and its travel pen.
  const int64_t width = PenWidth();
  RowShape* cached = shapes_[kind];
  if (cached[0].width == width) return cached[0];
  if (cached[1].width == width) return cached[1];
  RowShape& shape = cached[nextSlot_[kind]];
  nextSlot_[kind] ^= 1;
  const Capsule<Int128> capsule(0, 0, kind == kDot ? 0 : (kind == kDownRight ? 1 : -1),
                                kind == kDot ? 0 : 1, width, width % 2 == 0);
  shape.width = width;
  shape.top = static_cast<int64_t>(capsule.TopRow());
  shape.left.clear();
  shape.right.clear();
  const int64_t bottom = static_cast<int64_t>(capsule.BottomRow());
  for (int64_t row = shape.top; row <= bottom; ++row) {
    int64_t left = 0, right = -1;
    if (!capsule.Row(row, -kShapeLimit, kShapeLimit, left, right)) {
      left = kEmptyLeft;  // no pixel in this row: a span that widens nothing
      right = -kEmptyLeft;
    }
    shape.left.push_back(left);
    shape.right.push_back(right);
  }
  return shape;
}

// A wide pen's line into the row spans: tables for dots, row and column runs and diagonal steps,
// the capsule's own rows for everything else.
void RasterCanvas::WideLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  // The spans hold one vertical direction of the path, lines outside the picture included.
  const int direction = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
  if (direction != 0 && spanDirection_ != 0 && direction != spanDirection_) FlushSpans();
  if (direction != 0) spanDirection_ = direction;
  const int64_t width = PenWidth();
  const int64_t w = Width(), h = Height();
  const Int128 reach = Int128{width} / 2 + 2;
  if (Int128{std::max(x0, x1)} + reach < 0 || Int128{std::min(x0, x1)} - reach >= w ||
      Int128{std::max(y0, y1)} + reach < 0 || Int128{std::min(y0, y1)} - reach >= h) {
    return;
  }

  const bool exact = width <= kExact && Near(x0, kExact) && Near(y0, kExact) && Near(x1, kExact) &&
                     Near(y1, kExact);
  if (exact && width <= kShapeLimit) {
    if (y0 == y1) {
      AddShape(Shape(kDot), std::min(x0, x1), y0, std::max(x0, x1));
      return;
    }
    if (x0 == x1) {
      const RowShape& dot = Shape(kDot);
      const int64_t top = std::min(y0, y1), bottom = std::max(y0, y1);
      const int64_t first = std::max<int64_t>(top + dot.top, 0);
      const int64_t last =
          std::min<int64_t>(bottom + dot.top + static_cast<int64_t>(dot.left.size()) - 1, h - 1);
      if (first > last) return;
      TouchRows(first, last);
      for (int64_t row = first; row <= last; ++row) {
        const int64_t k = row < top ? row - top : (row > bottom ? row - bottom : 0);
        const auto i = static_cast<size_t>(k - dot.top);
        const auto r = static_cast<size_t>(row);
        spanLeft_[r] = std::min(spanLeft_[r], x0 + dot.left[i]);
        spanRight_[r] = std::max(spanRight_[r], x0 + dot.right[i]);
      }
      return;
    }
    if (std::llabs(x1 - x0) == 1 && std::llabs(y1 - y0) == 1) {
      if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
      }
      AddShape(Shape(x1 > x0 ? kDownRight : kDownLeft), x0, y0, x0);
      return;
    }
  }
  if (exact) {
    const Capsule<Int128> capsule(x0, y0, x1, y1, width, width % 2 == 0);
    const int64_t first = ClampTo64(capsule.TopRow(), 0, h);
    const int64_t last = ClampTo64(capsule.BottomRow(), -1, h - 1);
    for (int64_t row = first; row <= last; ++row) {
      int64_t left, right;
      if (capsule.Row(row, 0, w - 1, left, right)) AddSpan(row, left, right);
    }
    return;
  }
  // Far or huge: only the part within half the pen of the picture can colour it.
  Real fx0 = static_cast<Real>(x0), fy0 = static_cast<Real>(y0);
  Real fx1 = static_cast<Real>(x1), fy1 = static_cast<Real>(y1);
  const Real margin = static_cast<Real>(width) / 2 + 2;
  if (!Clip(fx0, fy0, fx1, fy1, -margin, -margin, static_cast<Real>(w - 1) + margin,
            static_cast<Real>(h - 1) + margin)) {
    return;
  }
  const Capsule<Real> capsule(fx0, fy0, fx1, fy1, static_cast<Real>(width), width % 2 == 0);
  const int64_t first = ClampTo64(capsule.TopRow(), 0, h);
  const int64_t last = ClampTo64(capsule.BottomRow(), -1, h - 1);
  for (int64_t row = first; row <= last; ++row) {
    int64_t left, right;
    if (capsule.Row(row, 0, w - 1, left, right)) AddSpan(row, left, right);
  }
}

void RasterCanvas::FlushSpans() {
  const uint32_t rgb = PenRgb();
  const int64_t lastColumn = Width() - 1;
  for (int64_t row = spanTop_; row <= spanBottom_; ++row) {
    const auto r = static_cast<size_t>(row);
    const int64_t left = std::max<int64_t>(spanLeft_[r], 0);
    const int64_t right = std::min(spanRight_[r], lastColumn);
    if (left <= right) {
      uint32_t* line = pixels_.data() + r * static_cast<size_t>(Width());
      std::fill(line + left, line + right + 1, rgb);
      if (batchZ_ < 0) relief_.LowerSpan(Width(), row, left, right, batchZ_);
    }
    spanLeft_[r] = kNoLeft;
    spanRight_[r] = kNoRight;
  }
  spanTop_ = Height();
  spanBottom_ = -1;
  spanDirection_ = 0;
}

void RasterCanvas::Flush() {
  if (pending_) {
    pending_ = false;
    WideLine(startX_, startY_, curX_, curY_);
  }
  if (spanBottom_ >= spanTop_) FlushSpans();
  spanDirection_ = 0;
}

void RasterCanvas::FillRect(int left, int top, int right, int bottom) {
  ++changes_;
  Flush();
  thinEndPainted_ = false;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, Width());
  bottom = std::min(bottom, Height());
  // A DRAW clears the whole picture first, which a new canvas has left white.
  if (blank_) return;
  for (int row = top; row < bottom; ++row) {
    uint32_t* line = pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(Width());
    std::fill(line + left, line + std::max(left, right), kWhite);
  }
  relief_.Clear(Width(), left, top, right, bottom);
  blank_ = left == 0 && top == 0 && right == Width() && bottom == Height();
}

PictureView RasterCanvas::Picture() {
  Flush();
  return PictureView{Width(), Height(), pixels_.data()};
}

void RasterCanvas::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int oldWidth = Width(), oldHeight = Height();
  if (width == oldWidth && height == oldHeight) return;
  Flush();
  ++changes_;
  thinEndPainted_ = false;
  // The old picture's rows move down by the growth in height; what is new is white.
  std::vector<uint32_t, LargePageAllocator<uint32_t>> resized(
      static_cast<size_t>(width) * static_cast<size_t>(height), kWhite);
  const int shift = height - oldHeight;
  const auto columns = static_cast<size_t>(std::min(width, oldWidth));
  for (int row = std::max(0, shift), end = std::min(height, oldHeight + shift); row < end; ++row) {
    const uint32_t* from = pixels_.data() + static_cast<size_t>(row - shift) * oldWidth;
    std::copy(from, from + columns, resized.data() + static_cast<size_t>(row) * width);
  }
  curY_ += shift;
  pixels_ = std::move(resized);
  relief_.Resize(oldWidth, oldHeight, width, height);
  spanLeft_.assign(static_cast<size_t>(height), kNoLeft);
  spanRight_.assign(static_cast<size_t>(height), kNoRight);
  spanTop_ = height;
  spanBottom_ = -1;
  SetSize(width, height);
}

void RasterCanvas::KeepRelief(bool keep) {
  Flush();
  relief_.Keep(keep, Width(), Height());
  SetKeepsRelief(keep);
  batchZ_ = 0;
}

DepthView RasterCanvas::Relief() {
  Flush();
  return relief_.View(Width(), Height());
}

}  // namespace rodida
