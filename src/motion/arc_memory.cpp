/*
 * Keeps each recorded arc as its inputs, result and a range in one shared drawing list, then
 * offers the arcs again in recorded order.
 */
#include "motion/arc_memory.h"

namespace rodida {

void ArcMemory::SetMode(ArcMemoryMode mode) {
  mode_ = mode;
  recording_ = false;
  next_ = 0;
  if (mode == ArcMemoryMode::kRecord) {
    arcs_.clear();
    drawings_.clear();
    full_ = false;
  } else if (mode == ArcMemoryMode::kOff) {
    // Nothing is kept beyond the overlay.
    arcs_ = {};
    drawings_ = {};
  }
}

void ArcMemory::BeginArc(const ArcInputs& inputs) {
  if (mode_ != ArcMemoryMode::kRecord || full_ || inputs.simulating || inputs.mayCut) return;
  arcs_.push_back({inputs, drawings_.size(), 0, {}});
  recording_ = true;
}

void ArcMemory::EndArc(const ArcResult& result) {
  if (!recording_) return;
  recording_ = false;
  Kept& arc = arcs_.back();
  // Only this arc can have set full_, as BeginArc refuses once it is set; it stays set until the
  // next kRecord.
  if (full_) {
    // The arc did not fit: it is walked again.
    drawings_.resize(arc.first);
    arcs_.pop_back();
    return;
  }
  arc.count = drawings_.size() - arc.first;
  arc.result = result;
}

const ArcMemory::Kept* ArcMemory::NextArc(const ArcInputs& inputs) {
  if (mode_ != ArcMemoryMode::kReplay || next_ >= arcs_.size()) return nullptr;
  // Moves on even when the inputs differ: if the second arc mismatches, the third call still meets
  // the third arc.
  const Kept& arc = arcs_[next_++];
  return arc.inputs == inputs && !inputs.simulating && !inputs.mayCut ? &arc : nullptr;
}

}  // namespace rodida
