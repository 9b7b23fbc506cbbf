#include "run/summary.h"

namespace rodida {

std::string RunSummary(const RunOutcome& outcome, const std::string& label3) {
  return "Label3: \"" + label3 + "\" PenPos: " + std::to_string(outcome.PenX) + " " +
         std::to_string(outcome.PenY) + " " + std::to_string(outcome.PenZ) +
         " Steps: " + std::to_string(outcome.Steps);
}

}  // namespace rodida
