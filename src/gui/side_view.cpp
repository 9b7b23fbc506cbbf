#include "gui/side_view.h"

#include <QCoreApplication>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "gui/picture_zoom.h"

namespace rodida {

namespace {

const QColor kCutColor(255, 0, 0);
const QColor kTravelColor(0, 0, 255);
const QColor kContourColor(0, 0, 0);
const QColor kStockTopColor(170, 170, 170);
// Lines are clipped to the picture and this margin before they are drawn: a line far outside
// would cost the painter much and could leave its coordinate range.
constexpr double kClipMargin = 8.0;
// Ticks on the Z axis are at least this many screen pixels apart.
constexpr double kTickSpacing = 28.0;
constexpr int kMostTicks = 100;

// Cuts `line` to the rectangle [low, high] (Liang and Barsky); false when nothing of it is in.
bool Clip(QLineF& line, QPointF low, QPointF high) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = line.dx(), dy = line.dy();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {line.x1() - low.x(), high.x() - line.x1(), line.y1() - low.y(),
                       high.y() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const QPointF start = line.pointAt(t0), end = line.pointAt(t1);
  line = QLineF(start, end);
  return true;
}

// The lines of one view, by what they show, clipped to the picture.
class SideLines {
 public:
  explicit SideLines(const SideProjection& projection)
      : projection_(projection),
        low_(-kClipMargin, -kClipMargin),
        high_(projection.picture.width() + kClipMargin, projection.picture.height() + kClipMargin) {
  }

  // The way from a to b: the part below Z 0 to `below`, the rest to `above` (unless nullptr).
  void Add(PathPoint a, PathPoint b, std::vector<QLineF>& below, std::vector<QLineF>* above) {
    const QPointF from = projection_.Place(a), to = projection_.Place(b);
    if ((a.z < 0) == (b.z < 0) || a.z == 0 || b.z == 0) {
      const bool cuts = a.z < 0 || b.z < 0;
      Keep(QLineF(from, to), cuts ? &below : above);
      return;
    }
    // Through Z 0: split where it passes it.
    const double t = static_cast<double>(a.z) / (static_cast<double>(a.z) - b.z);
    const QPointF cross = from + (to - from) * t;
    Keep(QLineF(from, cross), a.z < 0 ? &below : above);
    Keep(QLineF(cross, to), b.z < 0 ? &below : above);
  }

 private:
  // Clipped, and from pixel centre to pixel centre, so that a line at a row paints that row.
  void Keep(QLineF line, std::vector<QLineF>* into) {
    if (into == nullptr || !Clip(line, low_, high_)) return;
    const auto centre = [](QPointF p) {
      return QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
    };
    into->push_back(QLineF(centre(line.p1()), centre(line.p2())));
  }

  const SideProjection& projection_;
  QPointF low_, high_;
};

void DrawLines(QPainter& painter, const std::vector<QLineF>& lines, const QColor& color,
               int width) {
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// A tick step of 1, 2 or 5 times a power of ten, at least `least` units (Z has whole units).
double TickStep(double least) {
  double step = 1.0;
  for (int i = 0; step < least && i < 40; ++i) step *= i % 3 == 1 ? 2.5 : 2.0;
  return step;
}

double SegmentDistance(QPointF at, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t =
      length2 > 0 ? std::clamp(QPointF::dotProduct(at - a, ab) / length2, 0.0, 1.0) : 0.0;
  const QPointF off = at - (a + ab * t);
  return std::hypot(off.x(), off.y());
}

// The label of a Z value or an axis: dark text on a light patch, so that it reads over lines.
void Label(QPainter& painter, QPointF at, const QString& text) {
  const QRectF box = painter.fontMetrics().boundingRect(text).translated(at.toPoint());
  painter.fillRect(box.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 210));
  painter.drawText(at, text);
}

}  // namespace

QPointF SideProjection::Place(PathPoint point) const {
  const double across =
      alongY ? picture.height() - point.y + (picture.width() - picture.height()) / 2.0 : point.x;
  return QPointF(across, zeroRow - point.z * zPixels);
}

double SideProjection::PictureAt(double across) const {
  return alongY ? across - (picture.width() - picture.height()) / 2.0 : across;
}

SideProjection ProjectionOf(const PathRecord& record, bool alongY, QSize picture, double unitPixels,
                            double stretch) {
  SideProjection projection;
  projection.alongY = alongY;
  projection.picture = picture;
  const auto widen = [&](std::span<const PathPoint> points) {
    for (const PathPoint& p : points) {
      projection.lowestZ = std::min(projection.lowestZ, p.z);
      projection.highestZ = std::max(projection.highestZ, p.z);
    }
  };
  for (size_t i = 0; i < record.StrokeCount(); ++i) widen(record.StrokeAt(i).points);
  widen(record.Contour());
  const double zPixels = unitPixels * stretch;
  // A run with no scale yet (or a scale that is no number) shows Z at a pixel a unit.
  projection.zPixels = std::isfinite(zPixels) && zPixels > 0 ? zPixels : 1.0;
  const double middle = (static_cast<double>(projection.lowestZ) + projection.highestZ) / 2;
  projection.zeroRow = picture.height() / 2.0 + middle * projection.zPixels;
  return projection;
}

QImage DrawSideView(const PathRecord& record, const SideProjection& projection) {
  QImage image(projection.picture, QImage::Format_RGB32);
  image.fill(Qt::white);
  SideLines lines(projection);
  std::vector<QLineF> cut, travel, contour;
  for (size_t i = 0; i < record.StrokeCount(); ++i) {
    const std::span<const PathPoint> points = record.StrokeAt(i).points;
    for (size_t k = 1; k < points.size(); ++k) lines.Add(points[k - 1], points[k], cut, &travel);
  }
  const std::vector<PathPoint>& programmed = record.Contour();
  for (size_t k = 1; k < programmed.size(); ++k) {
    lines.Add(programmed[k - 1], programmed[k], contour, nullptr);
  }
  QPainter painter(&image);
  painter.setPen(kStockTopColor);
  const double zeroRow = std::floor(projection.zeroRow) + 0.5;
  painter.drawLine(QPointF(0, zeroRow), QPointF(projection.picture.width(), zeroRow));
  DrawLines(painter, travel, kTravelColor, 1);
  DrawLines(painter, cut, kCutColor, 3);
  DrawLines(painter, contour, kContourColor, 1);
  return image;
}

void PaintSideAxes(QPainter& painter, const SideProjection& projection, const PictureZoom& zoom,
                   int pictureTop, const QString& unit) {
  const QPaintDevice& device = *painter.device();
  const auto screenRow = [&](double z) {
    return zoom.ToScreen(QPointF(0, projection.zeroRow - z * projection.zPixels + pictureTop)).y();
  };
  painter.save();
  painter.resetTransform();
  painter.setPen(Qt::black);
  // Z at the top and bottom edges of the drawing, and a tick at every few units between.
  const double top = projection.ZAt(zoom.ToPicture(QPointF(0, 0)).y() - pictureTop);
  const double bottom =
      projection.ZAt(zoom.ToPicture(QPointF(0, device.height())).y() - pictureTop);
  const double step = TickStep(kTickSpacing / (projection.zPixels * zoom.scale));
  const int ascent = painter.fontMetrics().ascent();
  const double first = std::ceil(bottom / step);
  for (int k = 0; k < kMostTicks && (first + k) * step <= top; ++k) {
    const double z = (first + k) * step;
    const double row = screenRow(z);
    painter.drawLine(QPointF(0, row), QPointF(5, row));
    Label(painter, QPointF(7, row + ascent / 2.0), QString::number(z, 'g', 12));
  }
  Label(painter, QPointF(7, ascent + 2),
        QCoreApplication::translate("SideView", "Z (%1)").arg(unit));
  const QString across = (projection.alongY ? QCoreApplication::translate("SideView", "Y (%1)")
                                            : QCoreApplication::translate("SideView", "X (%1)"))
                             .arg(unit);
  const int acrossWidth = painter.fontMetrics().horizontalAdvance(across);
  const double zeroRow = std::clamp(screenRow(0) - 4, ascent + 2.0, device.height() - 4.0);
  Label(painter, QPointF(device.width() - acrossWidth - 6, zeroRow), across);
  painter.restore();
}

int32_t NearestSideLine(const PathRecord& record, const SideProjection& projection, QPointF at,
                        double* distance) {
  double best = std::numeric_limits<double>::infinity();
  int32_t bestLine = -1;
  for (size_t i = 0; i < record.StrokeCount(); ++i) {
    const PathRecord::StrokeView stroke = record.StrokeAt(i);
    for (size_t k = 0; k < stroke.points.size(); ++k) {
      const PathPoint next = stroke.points[k + 1 < stroke.points.size() ? k + 1 : k];
      const double d =
          SegmentDistance(at, projection.Place(stroke.points[k]), projection.Place(next));
      if (d < best) {
        best = d;
        bestLine = stroke.line;
      }
    }
  }
  if (distance != nullptr) *distance = best;
  return bestLine;
}

}  // namespace rodida
