/*
 * Draws a run on a raster canvas, then saves up to three files from it. The overload without a
 * canvas makes one and passes it on; after the run, SaveRunFiles writes the files and its problem
 * texts go into the outcome. SaveRunPicture takes the same path with the picture alone.
 */
#include "raster/picture_run.h"

#include <utility>
#include <vector>

#include "raster/picture_file.h"
#include "raster/relief_file.h"

namespace rodida {

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings, RasterCanvas& canvas) {
  // Copied before the move below, after which the settings' strings can no longer be relied on.
  const RunFiles files{settings.picturePath, settings.reliefPath, settings.depthPath};
  const std::string programPath = settings.programPath;
  // Must precede the run: the canvas lowers relief cells while it paints, so earlier cuts would be
  // missing.
  if (!files.relief.empty() || !files.depth.empty()) canvas.KeepRelief(true);
  HeadlessOutcome outcome = RunHeadless(std::move(settings), canvas);
  canvas.Flush();
  const RunFileProblems problems = SaveRunFiles(canvas, files, programPath, outcome.logPath);
  outcome.pictureProblem = problems.picture;
  outcome.reliefProblem = problems.relief;
  outcome.depthProblem = problems.depth;
  return outcome;
}

HeadlessOutcome RunHeadlessPicture(HeadlessSettings settings) {
  RasterCanvas canvas(settings.width, settings.height);
  return RunHeadlessPicture(std::move(settings), canvas);
}

RunFileProblems SaveRunFiles(RasterCanvas& canvas, const RunFiles& files,
                             const std::string& programPath, const std::string& logPath) {
  const std::vector<KeptFile> outputs = {
      {files.picture, "the picture"}, {files.relief, "the relief"}, {files.depth, "the depth map"}};
  // The output `self` of `outputs` keeps the program, the log and the other two.
  const auto keep = [&](size_t self) {
    // For the relief, keep(1) gives the program, the log, the picture and the depth map.
    std::vector<KeptFile> kept = {{programPath, "the part program"}, {logPath, "the log"}};
    for (size_t i = 0; i < outputs.size(); ++i) {
      if (i != self) kept.push_back(outputs[i]);
    }
    return kept;
  };
  RunFileProblems problems;
  // A problem with one file does not stop the saves after it.
  if (!files.picture.empty()) {
    problems.picture = SavePicture(canvas.Picture(), files.picture, keep(0));
  }
  if (!files.relief.empty()) {
    problems.relief = SaveReliefPicture(canvas.Relief(), files.relief, keep(1));
  }
  if (!files.depth.empty()) {
    problems.depth = SaveDepthMap(canvas.Relief(), files.depth, keep(2));
  }
  return problems;
}

std::string SaveRunPicture(RasterCanvas& canvas, const std::string& picturePath,
                           const std::string& programPath, const std::string& logPath) {
  return SaveRunFiles(canvas, RunFiles{picturePath, "", ""}, programPath, logPath).picture;
}

}  // namespace rodida
