// What stopped rs274 before it ran a program to its end, as the finding that tells it: it was
// not run or did not start, it passed one of the limits of an import, a signal ended it, or it
// refused the program with a message of its own.
#pragma once

#include <optional>
#include <string>

#include "check/finding.h"
#include "import/flatten.h"

namespace rodida {

// The error for a run of rs274 on the program `text` that did not finish; none where it
// finished, or where the translation stopped it (the translation's own error says why).
std::optional<Finding> PeerStopError(const PeerRun& peer, const std::string& text,
                                     const FlattenOptions& options);

}  // namespace rodida
