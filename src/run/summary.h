#pragma once

#include <string>

#include "core/machine.h"

namespace rodida {

// The one-line result of a run: the arc status label, the final pen position, the steps made.
std::string RunSummary(const Machine& m, const std::string& label3);

}  // namespace rodida
