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
    outcome.pictureProblem =
        SavePicture(canvas.Image(), picturePath,
                    {{programPath, "the part program"}, {outcome.logPath, "the log"}});
  }
  return outcome;
}

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings) {
  RasterCanvas canvas(settings.width, settings.height);
  return RunHeadlessPicture(std::move(settings), canvas);
}

}  // namespace rodida
