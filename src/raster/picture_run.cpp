#include "raster/picture_run.h"

#include <utility>

#include "raster/picture_file.h"

namespace rodida {

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas) {
  const std::string picturePath = settings.picturePath;
  const std::string programPath = settings.programPath;
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  canvas.Flush();
  if (!picturePath.empty()) {
    outcome.pictureProblem = SaveRunPicture(canvas, picturePath, programPath, outcome.logPath);
  }
  return outcome;
}

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings) {
  RasterCanvas canvas(settings.width, settings.height);
  return RunHeadlessPicture(std::move(settings), canvas);
}

std::string SaveRunPicture(RasterCanvas& canvas, const std::string& picturePath,
                           const std::string& programPath, const std::string& logPath) {
  canvas.Flush();
  return SavePicture(canvas.Picture(), picturePath,
                     {{programPath, "the part program"}, {logPath, "the log"}});
}

}  // namespace rodida
