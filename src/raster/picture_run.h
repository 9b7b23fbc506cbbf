// The headless DRAW with a picture: the run draws on a raster canvas, and the picture is saved
// as PNG when the settings name a picture path.
#pragma once

#include "raster/raster_canvas.h"
#include "run/headless_run.h"

namespace rodida {

// On `canvas` (its size is its own); the canvas holds the finished picture afterwards.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas);
// On a canvas of the settings' width and height.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings);

}  // namespace rodida
