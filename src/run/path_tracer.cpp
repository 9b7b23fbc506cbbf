#include "run/path_tracer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "motion/step_pen.h"

namespace rodida {

namespace {

// A point about every few pixels; points far off the picture only need their direction.
constexpr double kTracePixels = 3.0;
constexpr int64_t kFarPixel = 1 << 24;
constexpr int64_t kWidestPen = 1 << 16;
// An arc of the contour is kept as at most this many chords.
constexpr double kMostArcChords = 4096;

}  // namespace

void PathTracer::Clear() {
  record_.Clear();
  tracing_ = false;
  spacing_ = 0;
  tracedPixelValid_ = false;
  column_ = Mapped();
  row_ = Mapped();
  mapping_ = Mapping();
}

void PathTracer::KeepMapping() {
  const Mapping now{std::bit_cast<uint32_t>(m_.Scale), m_.OffsetX, m_.OffsetY, canvas_.Height()};
  if (now == mapping_) return;
  mapping_ = now;
  column_ = Mapped();
  row_ = Mapped();
  tracedPixelValid_ = false;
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
  // After a trace the pen stands where it was traced, at the pixel known.
  if (m_.PenX != tracedX_ || m_.PenY != tracedY_ || m_.PenZ != tracedZ_) {
    tracedPixelValid_ = false;
  }
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
  tracedZ_ = m_.PenZ;
}

namespace {

// Kept within reach of 32 bits.
int32_t Near(int64_t pixel) {
  return static_cast<int32_t>(std::clamp<int64_t>(pixel, -kFarPixel, kFarPixel));
}
int32_t Units(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t PathTracer::Column(int64_t x) {
  if (!column_.valid || column_.units != x) {
    column_ = {x, Near(PixelColumn(m_, Units(x))), true};
  }
  return column_.pixel;
}

int32_t PathTracer::Row(int64_t y) {
  if (!row_.valid || row_.units != y) {
    row_ = {y, Near(canvas_.Height() - PixelRise(m_, Units(y))), true};
  }
  return row_.pixel;
}

// The canvas pixel of internal point (x, y), with Z.
PathPoint PathTracer::Pixel(int64_t x, int64_t y, int32_t z) {
  return {Column(x), Row(y), z};
}

// Adds the pen's way since the last point kept, in the canvas pixels the steps are drawn at.
void PathTracer::Trace() {
  KeepMapping();
  if (!tracedPixelValid_) tracedPixel_ = Pixel(tracedX_, tracedY_, tracedZ_);
  const PathPoint to = Pixel(m_.PenX, m_.PenY, m_.PenZ);
  if (to != tracedPixel_) {
    record_.Line(tracedPixel_, to,
                 static_cast<int32_t>(std::clamp<int64_t>(canvas_.PenWidth(), 1, kWidestPen)));
  }
  tracedX_ = m_.PenX;
  tracedY_ = m_.PenY;
  tracedZ_ = m_.PenZ;
  tracedPixel_ = to;
  tracedPixelValid_ = true;
}

// A straight move is its two ends; an arc a chord every few pixels around its centre, from the
// start's angle to the end's in its direction (a whole turn when they meet), with Z going
// evenly from the start's to the end's as the helical feed takes it.
void PathTracer::ContourMoved(const Host::ContourMove& move) {
  KeepMapping();
  if (record_.Contour().empty()) record_.ContourTo(Pixel(move.fromX, move.fromY, move.fromZ));
  if (move.arc) {
    const double sx = static_cast<double>(move.fromX) - move.centerX,
                 sy = static_cast<double>(move.fromY) - move.centerY;
    const double ex = static_cast<double>(move.toX) - move.centerX,
                 ey = static_cast<double>(move.toY) - move.centerY;
    const double start = std::atan2(sy, sx);
    double sweep = std::atan2(ey, ex) - start;
    if (move.clockwise) sweep = -sweep;
    sweep = std::remainder(sweep - std::numbers::pi, 2 * std::numbers::pi) + std::numbers::pi;
    if (!(sweep > 1e-9)) sweep = 2 * std::numbers::pi;
    const double radius = std::hypot(sx, sy);
    const double pixels = sweep * radius * std::abs(double{m_.Scale});
    // A scale that is no number leaves the arc one chord.
    const double chords =
        pixels > 0 ? std::min(std::ceil(pixels / kTracePixels), kMostArcChords) : 1;
    const double turn = move.clockwise ? -sweep : sweep;
    for (int i = 1; i < static_cast<int>(chords); ++i) {
      const double t = i / chords, angle = start + turn * t;
      const double z = move.fromZ + (static_cast<double>(move.toZ) - move.fromZ) * t;
      record_.ContourTo(Pixel(std::llround(move.centerX + radius * std::cos(angle)),
                              std::llround(move.centerY + radius * std::sin(angle)),
                              static_cast<int32_t>(std::lround(z))));
    }
  }
  record_.ContourTo(Pixel(move.toX, move.toY, move.toZ));
}

}  // namespace rodida
