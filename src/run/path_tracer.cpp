#include "run/path_tracer.h"

#include <algorithm>

#include "motion/step_pen.h"

namespace rodida {

namespace {

// A point about every few pixels; points far off the picture only need their direction.
constexpr double kTracePixels = 3.0;
constexpr int64_t kFarPixel = 1 << 24;
constexpr int64_t kWidestPen = 1 << 16;

}  // namespace

void PathTracer::Clear() {
  record_.Clear();
  tracing_ = false;
  spacing_ = 0;
}

// Once per executed block: only what a step would cost.
void PathTracer::BlockExecuted(int32_t programLine) {
  if (tracing_) Trace();
  if (spacing_ == 0) {
    // The scale is fixed for the simulation pass once it executes blocks.
    const double units = kTracePixels / m_.Scale;  // NaN and infinity fail the test
    spacing_ = units >= 1 ? static_cast<int64_t>(std::min(units, 1e9)) : 1;
  }
  record_.BeginBlock(programLine);
  tracing_ = programLine >= 0;
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
}

// Adds the pen's way since the last point kept, in the canvas pixels the steps are drawn at.
void PathTracer::Trace() {
  const auto pixel = [this](int32_t x, int32_t y) {
    const int64_t column = std::clamp<int64_t>(PixelColumn(m_, x), -kFarPixel, kFarPixel);
    const int64_t row =
        std::clamp<int64_t>(canvas_.Height() - PixelRise(m_, y), -kFarPixel, kFarPixel);
    return PathPoint{static_cast<int32_t>(column), static_cast<int32_t>(row)};
  };
  const PathPoint from = pixel(tracedX_, tracedY_), to = pixel(m_.PenX, m_.PenY);
  if (to != from) {
    record_.Line(from, to,
                 static_cast<int32_t>(std::clamp<int64_t>(canvas_.PenWidth(), 1, kWidestPen)));
  }
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
}

}  // namespace rodida
