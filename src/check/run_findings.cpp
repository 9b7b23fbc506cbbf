#include "check/run_findings.h"

#include <string>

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
  std::vector<Finding> findings;
  for (const Event& e : events_) {
    const bool known =
        e.programLine >= 0 && static_cast<size_t>(e.programLine) < program.editorLines.size();
    const int32_t line = known ? program.editorLines[static_cast<size_t>(e.programLine)] : 0;
    const std::string arc = e.cornerArc ? "the corner arc after this move" : "the arc";
    const std::string text =
        e.startMissed
            ? "the arc walk never met the start point of " + arc +
                  " (A-): nothing of it is drawn, a straight move goes to its end"
            : "the arc walk never met the end point of " + arc +
                  " (E-): it is drawn on for up to two turns, then a straight move goes to its end";
    findings.push_back(Finding{Severity::Warning, line, text});
  }
  return findings;
}

}  // namespace rodida
