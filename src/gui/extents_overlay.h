// The extents of the last DRAW in the window: as a compact text for the status bar, with the
// runner's line (rodida-sim --extents) as its tooltip, and as two dashed boxes over the
// picture, the path's and the cut's, through the pixels where their outermost steps were drawn.
// The figures are the runner's (run/extents_text.h): X and Y in the program's unit, Z in whole
// units.
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

#include "core/machine.h"
#include "motion/path_extents.h"

class QPainter;

namespace rodida {

struct PictureZoom;

// Two lines, "Path X 0.00 40.00 Y 0.00 30.00 Z -1 10 mm" and "Cut X 0.00 40.00 Y 0.00 30.00
// Z -1 -1 mm" (or "No cut"); empty without a path.
QString ExtentsStatusText(const PathExtents& extents, int32_t unitFactor);
// The runner's line, empty without a path.
QString ExtentsToolTip(const PathExtents& extents, int32_t unitFactor);
// The boxes over a drawing of `size` whose picture `m` mapped, in screen pixels.
void PaintExtents(QPainter& painter, const PictureZoom& zoom, const Machine& m, QSize size,
                  const PathExtents& extents);

}  // namespace rodida
