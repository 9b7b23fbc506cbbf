#include "gui/extents_overlay.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

#include "gui/mark_label.h"
#include "gui/picture_zoom.h"
#include "gui/run_status.h"
#include "motion/step_pen.h"
#include "run/extents_text.h"

namespace rodida {

namespace {

const QColor kPathColor(0, 90, 220);
const QColor kCutColor(230, 110, 0);
// Dashes of both boxes in turn, so that where their edges coincide both colours show.
constexpr double kDash = 5.0;
// Far beyond any drawing, and within what the painter handles: a box that reaches further is
// cut there.
constexpr double kFarPixels = 1e6;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The box through the centres of the pixels its corners are drawn in, in screen pixels.
QRectF ScreenBox(const PictureZoom& zoom, const Machine& m, int height, const StepBox& box) {
  const auto screen = [&](int32_t x, int32_t y) {
    // In doubles: a rise out of every range must not wrap.
    const QPointF picture(static_cast<double>(PixelColumn(m, x)) + 0.5,
                          height - static_cast<double>(PixelRise(m, y)) + 0.5);
    const QPointF at = zoom.ToScreen(picture);
    return QPointF(std::clamp(at.x(), -kFarPixels, kFarPixels),
                   std::clamp(at.y(), -kFarPixels, kFarPixels));
  };
  return QRectF(screen(box.xLow, box.yHigh), screen(box.xHigh, box.yLow)).normalized();
}

void PaintDashedBox(QPainter& painter, const QRectF& box, const QColor& color, double dashOffset) {
  QPen pen(color, 1, Qt::CustomDashLine);
  pen.setCosmetic(true);
  pen.setDashPattern({kDash, kDash});
  pen.setDashOffset(dashOffset);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
}

}  // namespace

QString ExtentsStatusText(const PathExtents& extents, int32_t unitFactor) {
  if (extents.path.Empty()) return {};
  const QString unit = UnitName(unitFactor);
  const QString path = QCoreApplication::translate("ExtentsOverlay", "Path %1 %2")
                           .arg(Text(BoxFigures(extents.path, unitFactor)), unit);
  const QString cut = extents.cut.Empty()
                          ? QCoreApplication::translate("ExtentsOverlay", "No cut")
                          : QCoreApplication::translate("ExtentsOverlay", "Cut %1 %2")
                                .arg(Text(BoxFigures(extents.cut, unitFactor)), unit);
  return path + "\n" + cut;
}

QString ExtentsToolTip(const PathExtents& extents, int32_t unitFactor) {
  if (extents.path.Empty()) return {};
  return Text(ExtentsLine(extents, unitFactor));
}

void PaintExtents(QPainter& painter, const PictureZoom& zoom, const Machine& m, QSize size,
                  const PathExtents& extents) {
  if (extents.path.Empty()) return;
  const QRect area(QPoint(), size);
  painter.save();
  const QRectF path = ScreenBox(zoom, m, size.height(), extents.path);
  PaintDashedBox(painter, path, kPathColor, 0);
  const int labelHeight = painter.fontMetrics().height() + 6;
  // The path's name above its box, the cut's inside its own: apart where the boxes coincide.
  // A corner out of view takes its name with it.
  if (area.contains(path.topLeft().toPoint())) {
    PaintMarkLabel(painter, path.topLeft() - QPointF(0, labelHeight + 2),
                   QCoreApplication::translate("ExtentsOverlay", "path"), kPathColor, area);
  }
  if (!extents.cut.Empty()) {
    const QRectF cut = ScreenBox(zoom, m, size.height(), extents.cut);
    PaintDashedBox(painter, cut, kCutColor, kDash);
    if (area.contains(cut.topLeft().toPoint())) {
      PaintMarkLabel(painter, cut.topLeft() + QPointF(2, 2),
                     QCoreApplication::translate("ExtentsOverlay", "cut"), kCutColor, area);
    }
  }
  painter.restore();
}

}  // namespace rodida
