// A short text painted over the picture on a pale ground, so that it reads over any part of
// the drawing: the ruler's reading, the grid's spacing, the names of the extents boxes.
#pragma once

#include <QPointF>
#include <QRect>
#include <QString>

class QColor;
class QPainter;

namespace rodida {

// Paints `text` with its top-left corner near `at`, moved as needed to lie within `area`.
void PaintMarkLabel(QPainter& painter, QPointF at, const QString& text, const QColor& color,
                    const QRect& area);

}  // namespace rodida
