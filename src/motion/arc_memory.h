// The contour preview and the overlay walk the same arcs with the same pens: what the preview
// drew of each arc is kept and, where an arc of the overlay starts from exactly the same inputs,
// drawn again without walking. Only passes that draw without simulating (no readout, no log, no
// pump) are kept, so the canvas calls are all the walk did besides its own state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/canvas.h"

namespace rodida {

// kOff: nothing kept; kRecord: arcs are kept; kHold: kept arcs wait (the simulation pass);
// kReplay: kept arcs are drawn again where the inputs match.
enum class ArcMemoryMode { kOff, kRecord, kHold, kReplay };

// Everything the walk reads, taken after DrawArc's set-up.
struct ArcInputs {
  int32_t probeX, probeY, radius, dir;
  int32_t startX, startY, targetX, targetY;
  int32_t maxDelta, deltaZ, accZ;
  uint8_t dirFlagZ;
  int32_t penX, penY, penZ;
  int32_t stepCountdown, matchTolerance;
  uint32_t scaleBits;
  int32_t offsetX, offsetY;
  Color cutPenColor;
  int32_t cutPenWidth;
  Color penColor;
  int64_t penWidth;
  int height;
  // The walk could record the first cut (a red pen before it is seen): not kept.
  bool mayCut;
  bool simulating;
  bool stopRequested;
  bool operator==(const ArcInputs&) const = default;
};

// What the walk leaves in the machine.
struct ArcResult {
  int32_t probeX, probeY, idealX, idealY, accZ, decision;
  int32_t penX, penY, penZ;
  bool startFound, stopFound;
};

// One drawing call of a walk: a LineTo, then the pen as step drawing left it.
struct ArcDrawing {
  int64_t x, y;
  Color color;
  int64_t width;
};

class ArcMemory {
 public:
  void SetMode(ArcMemoryMode mode);
  ArcMemoryMode Mode() const { return mode_; }
  bool Recording() const { return recording_; }

  // Record mode: starts keeping the walk of an arc with these inputs.
  void BeginArc(const ArcInputs& inputs);
  void Drew(int64_t x, int64_t y, Color color, int64_t width) {
    if (drawings_.size() < kMostDrawings) {
      drawings_.push_back({x, y, color, width});
    } else {
      full_ = true;
    }
  }
  void EndArc(const ArcResult& result);

  // Replay mode: the next kept arc if its inputs are these (nullptr otherwise; the arc is then
  // walked). The arc's drawings are [first, first + count) of Drawings().
  struct Kept {
    ArcInputs inputs;
    size_t first;
    size_t count;
    ArcResult result;
  };
  const Kept* NextArc(const ArcInputs& inputs);
  const std::vector<ArcDrawing>& Drawings() const { return drawings_; }

 private:
  // A bound on what a preview keeps (8 MB); arcs beyond it are walked again.
  static constexpr size_t kMostDrawings = size_t{1} << 18;

  ArcMemoryMode mode_ = ArcMemoryMode::kOff;
  bool recording_ = false;
  bool full_ = false;
  std::vector<Kept> arcs_;
  std::vector<ArcDrawing> drawings_;
  size_t next_ = 0;
};

}  // namespace rodida
