// The relief of the cut as the window shows it: the canvas's depth plane hill-shaded and
// coloured by depth (raster/relief_shading.h), a picture of the drawing's size that the
// picture's zoom and pan apply to; a legend of the depth colours in the program's unit; the
// depth under the pointer.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "raster/relief.h"

class QPainter;

namespace rodida {

// The shaded relief as an image (a null image when no relief is kept).
QImage ReliefImage(const DepthView& relief);

// The legend at the drawing's top-right corner, in screen pixels: the colour of each depth
// from Z 0 down to `deepest` (all of them when there are few, else evenly chosen ones).
void PaintReliefLegend(QPainter& painter, int32_t deepest, const QString& unit);

// "Z -5 mm": the depth of a cell, in whole units.
QString DepthText(int32_t depth, const QString& unit);

}  // namespace rodida
