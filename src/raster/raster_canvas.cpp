#include "raster/raster_canvas.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace rodida {

namespace {

constexpr double kTolerance = 1.0;
constexpr size_t kMaxVertices = 4096;
// Points beyond this many pixels are drawn as single clipped lines, never merged.
constexpr int64_t kNearLimit = 1 << 20;

double Cross(double ax, double ay, double bx, double by) {
  return ax * by - ay * bx;
}

// Liang-Barsky: clips the segment to the rectangle; false when nothing of it is inside.
bool Clip(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
          double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height)
    : Canvas(std::max(width, 1), std::max(height, 1)),
      image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

QColor RasterCanvas::ToQColor(Color color) {
  if (color == kWindowColor) return Qt::white;
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPen RasterCanvas::Pen() const {
  // A pen wider than the picture covers it at that width; more would only cost time.
  const int64_t cover = 2 * (int64_t{image_.width()} + image_.height()) + 2;
  const int pixels = static_cast<int>(std::clamp<int64_t>(PenWidth(), 0, cover));
  QPen pen(ToQColor(PenColor()), pixels <= 1 ? 0 : pixels, Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  return pen;
}

void RasterCanvas::MoveTo(int64_t x, int64_t y) {
  Flush();
  curX_ = x;
  curY_ = y;
}

void RasterCanvas::StartSegmentAt(QPoint from) {
  vertices_.push_back(from);
  cone_ = Cone();
}

bool RasterCanvas::Accepts(double vx, double vy) {
  const double d = std::hypot(vx, vy);
  if (d < cone_.reach - kTolerance) return false;  // the path turns back
  if (d <= kTolerance) return true;
  if (cone_.set &&
      (Cross(cone_.loX, cone_.loY, vx, vy) < 0 || Cross(vx, vy, cone_.hiX, cone_.hiY) < 0)) {
    return false;
  }
  const double a = std::asin(kTolerance / d);
  const double c = std::cos(a), s = std::sin(a);
  const double lx = vx * c + vy * s, ly = -vx * s + vy * c;  // turned clockwise by a
  const double hx = vx * c - vy * s, hy = vx * s + vy * c;   // turned counter-clockwise by a
  if (!cone_.set || Cross(cone_.loX, cone_.loY, lx, ly) > 0) {
    cone_.loX = lx;
    cone_.loY = ly;
  }
  if (!cone_.set || Cross(hx, hy, cone_.hiX, cone_.hiY) > 0) {
    cone_.hiX = hx;
    cone_.hiY = hy;
  }
  cone_.set = true;
  cone_.reach = std::max(cone_.reach, d);
  return true;
}

void RasterCanvas::LineTo(int64_t x, int64_t y) {
  ++changes_;
  // Most steps end on the pixel where the path already is: nothing to add.
  if (x == curX_ && y == curY_ && hasCandidate_) return;
  if (std::llabs(x) > kNearLimit || std::llabs(y) > kNearLimit || std::llabs(curX_) > kNearLimit ||
      std::llabs(curY_) > kNearLimit) {
    DrawFarLine(x, y);
    return;
  }
  const QPoint from(static_cast<int>(curX_), static_cast<int>(curY_));
  const QPoint p(static_cast<int>(x), static_cast<int>(y));
  curX_ = x;
  curY_ = y;
  if (vertices_.empty()) StartSegmentAt(from);
  const QPoint last = hasCandidate_ ? candidate_ : vertices_.back();
  if (p == last) {
    if (!hasCandidate_ && vertices_.size() == 1) dot_ = true;
    return;
  }
  const QPoint a = vertices_.back();
  if (!Accepts(p.x() - a.x(), p.y() - a.y())) {
    StartSegmentAt(candidate_);
    Accepts(p.x() - candidate_.x(), p.y() - candidate_.y());
  }
  candidate_ = p;
  hasCandidate_ = true;
  if (vertices_.size() >= kMaxVertices) Flush();
}

void RasterCanvas::DrawFarLine(int64_t x, int64_t y) {
  Flush();
  double x0 = static_cast<double>(curX_), y0 = static_cast<double>(curY_);
  double x1 = static_cast<double>(x), y1 = static_cast<double>(y);
  curX_ = x;
  curY_ = y;
  const double margin = static_cast<double>(std::clamp<int64_t>(PenWidth(), 0, kNearLimit)) + 2;
  if (!Clip(x0, y0, x1, y1, -margin, -margin, image_.width() + margin, image_.height() + margin)) {
    return;
  }
  QPainter painter(&image_);
  painter.setPen(Pen());
  painter.drawLine(QPointF(std::round(x0), std::round(y0)),
                   QPointF(std::round(x1), std::round(y1)));
}

void RasterCanvas::FillRect(int left, int top, int right, int bottom) {
  ++changes_;
  Flush();
  QPainter painter(&image_);
  painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::white);
}

void RasterCanvas::Flush() {
  if (vertices_.empty()) return;
  if (hasCandidate_) vertices_.push_back(candidate_);
  QPainter painter(&image_);
  painter.setPen(Pen());
  if (vertices_.size() == 1) {
    if (dot_) painter.drawPoint(vertices_.front());
  } else {
    painter.drawPolyline(vertices_.data(), static_cast<int>(vertices_.size()));
  }
  vertices_.clear();
  hasCandidate_ = false;
  dot_ = false;
  cone_ = Cone();
}

const QImage& RasterCanvas::Image() {
  Flush();
  return image_;
}

// The picture has a handful of colours (no antialiasing), so it is saved with a palette, which
// the conversion builds exactly: a third of the data to filter and compress, and the same pixels.
void RasterCanvas::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == image_.width() && height == image_.height()) return;
  Flush();
  ++changes_;
  QImage resized(width, height, QImage::Format_RGB32);
  resized.fill(Qt::white);
  {
    QPainter painter(&resized);
    painter.drawImage(0, height - image_.height(), image_);
  }
  curY_ += height - image_.height();
  image_ = resized;
  SetSize(width, height);
}

}  // namespace rodida
