// The headless DRAW with a picture: the run draws on a raster canvas, and the picture, the
// shaded relief and the depth map are saved where the settings name them.
#pragma once

#include <string>

#include "raster/raster_canvas.h"
#include "run/headless_run.h"

namespace rodida {

// On `canvas` (its size is its own); the canvas holds the finished picture afterwards, and the
// relief too when the settings name a relief or a depth map.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas);
// On a canvas of the settings' width and height.
HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings);

// The files of a run besides its log; an empty path is not saved.
struct RunFiles {
  std::string picture;
  std::string relief;
  std::string depth;
};

// Why each of them was not saved, as a sentence; empty when it was (or was not asked for).
struct RunFileProblems {
  std::string picture;
  std::string relief;
  std::string depth;
};

// Saves the files of a finished run on `canvas` (the picture as PNG, the relief as a shaded
// PNG, the depth map as PGM), never over the part program, the run's log or each other.
RunFileProblems SaveRunFiles(RasterCanvas& canvas, const RunFiles& files,
                             const std::string& programPath, const std::string& logPath);

// Saves only the picture.
std::string SaveRunPicture(RasterCanvas& canvas, const std::string& picturePath,
                           const std::string& programPath, const std::string& logPath);

}  // namespace rodida
