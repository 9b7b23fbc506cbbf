// The headless DRAW with a picture: the run draws on a raster canvas, and the picture is saved
// as PNG when the settings name a picture path.
#pragma once

#include <string>

#include "raster/raster_canvas.h"
#include "run/headless_run.h"

namespace rodida {

// On `canvas` (its size is its own); the canvas holds the finished picture afterwards.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas);
// On a canvas of the settings' width and height.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings);

// Saves the finished picture of a run on `canvas` as PNG at `picturePath`, never over the part
// program or the run's log; what went wrong, or "" when it was saved.
std::string SaveRunPicture(RasterCanvas& canvas, const std::string& picturePath,
                           const std::string& programPath, const std::string& logPath);

}  // namespace rodida
