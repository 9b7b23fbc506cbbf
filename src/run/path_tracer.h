// Follows the pen through a DRAW run into a path record (path_record.h): which program line
// drew which pixels, for a window that highlights a line's path and finds the line under a
// point of the picture. It draws nothing and changes nothing the run reads.
//
// The host tells it of every executed block and lets it look at the pen from the message pump
// that the run calls at every drawn step anyway: a point is kept every few pixels of the pen's
// way, in the canvas pixels the steps are drawn at, where the pen's Z has changed and where
// each block ends. The host also hands it the programmed contour's moves, as the contour
// preview draws them: their ends, and a point every few pixels along an arc.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/canvas.h"
#include "core/host.h"
#include "core/machine.h"
#include "run/path_record.h"

namespace rodida {

class PathTracer {
 public:
  PathTracer(const Machine& m, const Canvas& canvas) : m_(m), canvas_(canvas) {}

  // A run begins, or the program changes: the record spoke of the lines of the one before.
  void Clear();
  // The simulation pass executes the block of `programLine` (-1: a block of no line): the
  // stroke of the block before ends where the pen is.
  void BlockExecuted(int32_t programLine);
  // Called from the message pump: keeps a point once the pen has gone a few pixels on, or up
  // or down.
  void PenMoved() {
    if (tracing_ && (Far(m_.PenX, tracedX_) || Far(m_.PenY, tracedY_) || m_.PenZ != tracedZ_)) {
      Trace();
    }
  }
  // The contour preview has drawn one of the program's moves.
  void ContourMoved(const Host::ContourMove& move);

  const PathRecord& Record() const { return record_; }

 private:
  bool Far(int32_t now, int32_t then) const { return std::abs(int64_t{now} - then) >= spacing_; }
  void Trace();
  // Forgets the pixels mapped when the view mapping or the canvas's height is no longer the one
  // they were mapped with (a new run's fit, a window resized during a run).
  void KeepMapping();
  PathPoint Pixel(int64_t x, int64_t y, int32_t z);
  int32_t Column(int64_t x);
  int32_t Row(int64_t y);

  const Machine& m_;
  const Canvas& canvas_;
  PathRecord record_;
  bool tracing_ = false;
  // Spacing of the points kept, in internal units; 0 until the run's scale is set.
  int64_t spacing_ = 0;
  int32_t tracedX_ = 0, tracedY_ = 0, tracedZ_ = 0;
  // The pixel of the point traced last, where the next line of the record starts (invalid: not
  // yet mapped).
  PathPoint tracedPixel_;
  bool tracedPixelValid_ = false;
  // The last column and row mapped, and what from: a block's way mostly keeps one of them.
  struct Mapped {
    int64_t units = 0;
    int32_t pixel = 0;
    bool valid = false;
  };
  Mapped column_, row_;
  struct Mapping {
    uint32_t scaleBits = 0;
    int32_t offsetX = 0, offsetY = 0, height = 0;
    bool operator==(const Mapping&) const = default;
  };
  Mapping mapping_;
};

}  // namespace rodida
