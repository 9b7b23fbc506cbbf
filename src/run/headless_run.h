// One DRAW without a window: the settings stand in for the window's controls, the run is in RUN
// mode (no pauses), and what the window would show comes back as text. rodida-sim, the golden
// and robustness tests, the benchmarks and the fuzz target all run a program this way; the
// picture layer (raster/picture_run.h) adds the raster canvas and the PNG.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"
#include "motion/path_extents.h"
#include "reader/line_words.h"
#include "run/draw_run.h"

namespace rodida {

struct HeadlessSettings {
  // The program's path as the log's first line names it; the log is written beside it unless
  // logPath is given.
  std::string programPath;
  ProgramText programLines;
  std::string cutterRadiusText = "50";
  CompensationSide side = CompensationSide::kOff;
  // The drawing's size in pixels, for the runs that make their own canvas.
  int width = 880;
  int height = 496;
  // Empty: beside the program.
  std::string logPath;
  // Only the walk: no log at all, and no contour passes (for a canvas that keeps nothing of
  // what is drawn, or a caller that wants only the run's outcome).
  bool walkOnly = false;
  // Whether the contour is drawn before the run too, as the window shows it while the run goes
  // on. A run whose picture is seen only at its end may leave that out: the contour drawn over
  // the finished run covers it, pixel for pixel.
  bool drawsPreview = true;
  // Empty: no picture is saved.
  std::string picturePath;
  // The shaded relief (PNG) and the depth map (PGM) of the cut; empty: not saved. Either makes
  // the picture layer's canvas keep a relief.
  std::string reliefPath;
  std::string depthPath;
  char decimalSeparator = '.';
  // Whether the simulation pass keeps its extents (motion/path_extents.h).
  bool keepsExtents = false;
  // Told each mark the run appends to the arc status ("A-", "E-"), with the machine as it is
  // then: Data[2] is the block being executed. May be empty.
  std::function<void(const Machine&, const std::string& mark)> onArcStatus;
};

struct HeadlessOutcome {
  RunOutcome run;
  // The arc status ("A-" / "E-" marks) and the last position readout.
  std::string arcStatus;
  std::string position;
  // The extents, if kept, and the unit factor in force at the end, to read them in.
  PathExtents extents;
  int32_t unitFactor = 0;
  // The run told its end (every run does, however it ends).
  bool ended = false;
  std::string logPath;
  bool logWriteFailed = false;
  // Why the log, the picture, the relief or the depth map was not written, as a sentence;
  // empty when it was.
  std::string logProblem;
  std::string pictureProblem;
  std::string reliefProblem;
  std::string depthProblem;
  // What the run read, handed on to whoever examines the program next (the program check),
  // so that it need not copy the lines or read their numbers again.
  ProgramText programLines;
  LineWordCache lineWords;
};

// Runs one DRAW of the settings' program onto `canvas` (whose size is its own). Saves no
// picture: the picture layer does.
HeadlessOutcome RunHeadless(HeadlessSettings settings, Canvas& canvas);

}  // namespace rodida
