#include "run/summary.h"

namespace rodida {

std::string RunSummary(const Machine& m, const std::string& label3) {
  return "Label3: \"" + label3 + "\" PenPos: " + std::to_string(m.PenX) + " " +
         std::to_string(m.PenY) + " " + std::to_string(m.PenZ) +
         " Steps: " + std::to_string(m.StepCount);
}

}  // namespace rodida
