#include "raster/picture_run.h"

#include <QString>
#include <utility>

namespace rodida {

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas) {
  const std::string picturePath = settings.picturePath;
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  canvas.Flush();
  if (!picturePath.empty()) {
    outcome.pictureWriteFailed = !canvas.SavePng(QString::fromStdString(picturePath));
  }
  return outcome;
}

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings) {
  RasterCanvas canvas(settings.width, settings.height);
  return RunHeadlessPicture(std::move(settings), canvas);
}

}  // namespace rodida
