/*
 * Turns a depth relief into an image and paints the legend that explains its colours. ReliefImage
 * copies the shaded pixels into a QImage; PaintReliefLegend picks the depths to list, measures
 * their texts, then draws the box, the title and one swatch row per depth. Depths are zero or
 * negative, and both the listed depths and the swatch colours depend on the deepest one, so it
 * should be that of the relief shown.
 */
#include "gui/relief_view.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "raster/relief_shading.h"

namespace rodida {

namespace {

// Up to this many depths each has its row in the legend; a deeper relief shows as many rows,
// evenly spread from the shallowest cut to the deepest.
constexpr int kLegendRows = 10;
constexpr int kSwatch = 14;
constexpr int kPadding = 6;

// The depths the legend shows: Z 0 (the stock), then cuts from the shallowest to the deepest.
std::vector<int32_t> LegendDepths(int32_t deepest) {
  std::vector<int32_t> depths = {0};
  // Widened before negating, since the lowest int32_t has no positive counterpart.
  const int64_t cuts = -int64_t{deepest};
  if (cuts <= kLegendRows) {
    for (int64_t d = 1; d <= cuts; ++d) depths.push_back(static_cast<int32_t>(-d));
    return depths;
  }
  for (int i = 0; i < kLegendRows; ++i) {
    // Multiplying before dividing makes the last row land exactly on the deepest cut: for 100 cuts
    // the rows are 1, 12, 23 and so on up to 100.
    const int64_t d = 1 + (cuts - 1) * i / (kLegendRows - 1);
    depths.push_back(static_cast<int32_t>(-d));
  }
  return depths;
}

}  // namespace

QImage ReliefImage(const DepthView& relief) {
  const std::vector<uint32_t> shaded = ShadeRelief(relief);
  if (shaded.empty() || relief.width <= 0 || relief.height <= 0) return QImage();
  QImage image(relief.width, relief.height, QImage::Format_RGB32);
  for (int y = 0; y < relief.height; ++y) {
    // Copied row by row, with scanLine giving each row's address, so nothing rests on how QImage
    // lays out its rows.
    std::copy_n(shaded.begin() + static_cast<ptrdiff_t>(y) * relief.width, relief.width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  }
  return image;
}

void PaintReliefLegend(QPainter& painter, int32_t deepest, const QString& unit) {
  const std::vector<int32_t> depths = LegendDepths(deepest);
  const QString title = QCoreApplication::translate("ReliefView", "Depth (%1)").arg(unit);
  const QFontMetrics metrics = painter.fontMetrics();
  // At least two pixels more than a swatch, so that neighbouring swatches never touch in a small
  // font.
  const int line = std::max(metrics.height(), kSwatch + 2);
  int width = metrics.horizontalAdvance(title);
  for (int32_t depth : depths) {
    width = std::max(width, kSwatch + 4 + metrics.horizontalAdvance(DepthText(depth, unit)));
  }
  // The box ends kPadding short of the device's right edge; the extra line in its height is the
  // title's.
  const QRect box(painter.device()->width() - width - 3 * kPadding, kPadding, width + 2 * kPadding,
                  line * static_cast<int>(depths.size() + 1) + 2 * kPadding);
  painter.save();
  // Drops any zoom or shift set on the painter, so the legend keeps its size and corner; restore()
  // brings them back.
  painter.resetTransform();
  painter.fillRect(box, QColor(255, 255, 255, 225));
  painter.setPen(QColor(120, 120, 120));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::black);
  const int left = box.left() + kPadding;
  int top = box.top() + kPadding;
  painter.drawText(QRect(left, top, width, line), Qt::AlignLeft | Qt::AlignVCenter, title);
  for (int32_t depth : depths) {
    top += line;
    const QRect swatch(left, top + (line - kSwatch) / 2, kSwatch, kSwatch);
    painter.fillRect(swatch, QColor::fromRgb(DepthColor(depth, deepest)));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.drawText(QRect(left + kSwatch + 4, top, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                     DepthText(depth, unit));
  }
  painter.restore();
}

QString DepthText(int32_t depth, const QString& unit) {
  return QString("Z %1 %2").arg(depth).arg(unit);
}

}  // namespace rodida
