// Collecting findings, naming their severities and merging the check's findings with the run's.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check/finding.h"

namespace rodida {

// "error", "warning" or "note", as a diagnostic line names them.
const char* SeverityName(Severity severity);

class FindingList {
 public:
  void Error(int32_t line, std::string text) { Add(Severity::Error, line, std::move(text)); }
  void Warn(int32_t line, std::string text) { Add(Severity::Warning, line, std::move(text)); }
  void Note(int32_t line, std::string text) { Add(Severity::Note, line, std::move(text)); }
  void Add(Severity severity, int32_t line, std::string text) {
    findings_.push_back(Finding{severity, line, std::move(text)});
  }
  std::vector<Finding>& All() { return findings_; }

 private:
  std::vector<Finding> findings_;
};

// Findings in line order (whole-file findings first); findings of the same line keep their order.
void SortFindings(std::vector<Finding>& findings);

// Both lists as one, ordered by line (whole-file findings first); findings of the same line
// keep their order, those of `first` before those of `second`.
std::vector<Finding> MergeFindings(std::vector<Finding> first, const std::vector<Finding>& second);

// Whether any finding is a warning or an error.
bool HasWarningOrError(const std::vector<Finding>& findings);

// A number of program units for a finding's text: up to six significant digits, "." as the
// decimal point.
std::string UnitsText(double value);

}  // namespace rodida
