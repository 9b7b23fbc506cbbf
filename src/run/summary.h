#pragma once

#include <string>

#include "run/draw_run.h"

namespace rodida {

// The one-line result of a run: the arc status label, the final pen position, the steps made.
std::string RunSummary(const RunOutcome& outcome, const std::string& label3);

}  // namespace rodida
