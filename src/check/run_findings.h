// Findings that only the run can make: an arc walk that never meets its start or end point
// (the "A-" and "E-" of the arc status). The host passes every text the run appends to the arc
// status to Record, with the machine; the block being executed then is Data[2], so the finding
// lands at its line. Recording costs nothing per step: the run appends only when a walk fails.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "core/machine.h"
#include "reader/program_loader.h"

namespace rodida {

class RunFindings {
 public:
  // A text the run appended to the arc status ("A-" or "E-").
  void Record(const Machine& m, std::string_view status);
  void Clear() {
    events_.clear();
    endOfMissedStart_ = false;
  }

  // The findings of the run so far, at the editor lines of `program` (the program run).
  std::vector<Finding> Findings(const LoadedProgram& program) const;

 private:
  struct Event {
    int32_t programLine;  // -1: no line (the window's empty slot)
    bool startMissed;     // "A-"; otherwise "E-"
    bool cornerArc;       // the arc turns a straight move's corner
  };
  std::vector<Event> events_;
  bool endOfMissedStart_ = false;  // the next "E-" belongs to the walk that missed its start
};

}  // namespace rodida
