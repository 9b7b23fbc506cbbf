#include "check/run_findings.h"

#include <string>

#include "check/finding_list.h"

namespace rodida {

void RunFindings::Record(const Machine& m, std::string_view status) {
  const bool start = status == "A-";
  if (!start && status != "E-") return;
  // A missed start always brings a missed end of the same walk; the start's finding says both.
  if (!start && endOfMissedStart_) {
    endOfMissedStart_ = false;
    return;
  }
  endOfMissedStart_ = start;
  const int32_t line = m.DataLine[2];
  events_.push_back(Event{line, start, Number(m.Data[2]) == 1});
}

std::vector<Finding> RunFindings::Findings(const LoadedProgram& program) const {
  // A program of many arcs the walk misses the same way (a dialect's arcs read otherwise) gets
  // one finding for them, at the first, with the count of the others.
  FindingList findings;
  for (const Event& e : events_) {
    const bool known =
        e.programLine >= 0 && static_cast<size_t>(e.programLine) < program.editorLines.size();
    const int32_t line = known ? program.editorLines[static_cast<size_t>(e.programLine)] : 0;
    const Cause cause{e.startMissed ? CauseKind::kArcStartMissed : CauseKind::kArcEndMissed,
                      e.cornerArc ? 1u : 0u};
    findings.Repeated(cause, line, [&e] {
      const std::string arc = e.cornerArc ? "the corner arc after this move" : "the arc";
      return e.startMissed
                 ? "the arc walk never met the start point of " + arc +
                       " (A-): nothing of it is drawn, a straight move goes to its end"
                 : "the arc walk never met the end point of " + arc +
                       " (E-): it is drawn on for up to two turns, then a straight move goes to "
                       "its end";
    });
  }
  return findings.Take();
}

}  // namespace rodida
