/*
 * Formats a finished run as one line without a line end; quotes inside the arc status are not
 * escaped.
 */
#include "run/summary.h"

namespace rodida {

std::string RunSummary(const RunOutcome& outcome, const std::string& arcStatus) {
  return "arcs: \"" + arcStatus + "\" pen: " + std::to_string(outcome.PenX) + " " +
         std::to_string(outcome.PenY) + " " + std::to_string(outcome.PenZ) +
         " steps: " + std::to_string(outcome.Steps);
}

}  // namespace rodida
