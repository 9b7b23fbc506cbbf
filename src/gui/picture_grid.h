// The grid over the picture: lines at whole multiples of a spacing in the program's unit, the
// spacing a step of 1, 2, 5 times a power of ten chosen by the zoom so that the lines lie some
// 40 to 100 screen pixels apart, and labelled ("grid 10 mm") in the drawing's top-left corner.
// Light lines, so that the picture stays readable under them; the lines through the program's
// zero are a little stronger.
#pragma once

#include <QSize>
#include <QString>

class QPainter;

namespace rodida {

class PictureUnits;
struct PictureZoom;

// The closest lines may come, in screen pixels.
constexpr double kLeastGridPixels = 40.0;

// The smallest spacing of 1, 2 or 5 times a power of ten, in program units, that puts lines at
// least kLeastGridPixels apart at `pixelsPerUnit` screen pixels per program unit; 0 when that
// is not a usable number.
double GridSpacing(double pixelsPerUnit);
// "grid 10 mm", "grid 0.5 mm": the spacing with the decimals it needs.
QString GridLabel(double spacing, const QString& unit);
// The grid over a drawing of `size`, in screen pixels.
void PaintGrid(QPainter& painter, const PictureZoom& zoom, const PictureUnits& units, QSize size);

}  // namespace rodida
