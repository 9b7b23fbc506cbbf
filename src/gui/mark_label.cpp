#include "gui/mark_label.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rodida {

namespace {

constexpr int kPadding = 3;

}  // namespace

void PaintMarkLabel(QPainter& painter, QPointF at, const QString& text, const QColor& color,
                    const QRect& area) {
  const QFontMetrics metrics = painter.fontMetrics();
  QRect box(0, 0, metrics.horizontalAdvance(text) + 2 * kPadding, metrics.height() + 2 * kPadding);
  // Kept within the area where it fits; a label wider than the area keeps its left edge in.
  const auto within = [](double value, double low, double high) {
    return std::isfinite(value) ? std::clamp(value, low, std::max(low, high)) : low;
  };
  const double x = within(at.x(), area.left(), area.right() - box.width());
  const double y = within(at.y(), area.top(), area.bottom() - box.height());
  box.moveTo(static_cast<int>(x), static_cast<int>(y));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 210));
  painter.drawRect(box);
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace rodida
