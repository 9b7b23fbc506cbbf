// The path seen from the front (X across, Z up) or from the side (Y across, Z up): the tool
// centre's path of the last run in blue above Z 0 and red below it, the programmed contour in
// black where it is below Z 0, over a grey line at Z 0, the top of the stock.
//
// The view is a picture of the drawing's size, so that the picture's zoom and pan apply to it.
// Across, it keeps the picture's pixels: X is the picture's column; Y, which rises up the
// picture, runs to the right, centred in the width. Up, Z takes the picture's scale (pixels per
// program unit) times a stretch the user chooses, and the path's range of Z is centred in the
// height.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstdint>

#include "run/path_record.h"

class QPainter;

namespace rodida {

struct PictureZoom;

struct SideProjection {
  bool alongY = false;   // Y across (from the side), else X (from the front)
  QSize picture;         // the picture's size in pixels
  double zPixels = 1.0;  // rows per Z unit, the stretch included
  double zeroRow = 0.0;  // the row of Z 0
  int32_t lowestZ = 0;   // the range of Z in the record, 0 included
  int32_t highestZ = 0;

  // Where a point of the record shows, in picture pixels.
  QPointF Place(PathPoint point) const;
  // The Z shown at a row.
  double ZAt(double row) const { return (zeroRow - row) / zPixels; }
  // The picture's column or row (from the top) shown at column `across`.
  double PictureAt(double across) const;
};

// The projection of `record` for a picture of `picture`'s size, with `unitPixels` picture
// pixels per program unit (the view's scale times the unit factor) and Z stretched by `stretch`.
SideProjection ProjectionOf(const PathRecord& record, bool alongY, QSize picture, double unitPixels,
                            double stretch);

// The view as an image of the picture's size.
QImage DrawSideView(const PathRecord& record, const SideProjection& projection);

// The axes' labels over the drawing, in screen pixels: the Z axis at the left with a tick at
// every few units, the axis across at the Z 0 line, each with its unit.
void PaintSideAxes(QPainter& painter, const SideProjection& projection, const PictureZoom& zoom,
                   int pictureTop, const QString& unit);

// The program line whose path shows nearest to picture pixel (x, y) in this view (-1 when
// nothing was recorded); `distance` receives how far off, in picture pixels.
int32_t NearestSideLine(const PathRecord& record, const SideProjection& projection, QPointF at,
                        double* distance = nullptr);

}  // namespace rodida
