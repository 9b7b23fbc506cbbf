#pragma once

#include <string>

#include "run/draw_run.h"

namespace rodida {

// The one-line result of a run: the arc status, the final pen position, the steps made, as in
// `arcs: "E-" pen: 0 0 10 steps: 35334`.
std::string RunSummary(const RunOutcome& outcome, const std::string& arcStatus);

}  // namespace rodida
