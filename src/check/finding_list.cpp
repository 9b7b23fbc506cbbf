/*
 * Gathers findings in the order they are added and finishes their texts only when they are taken.
 * Repeat counts and the import hint refer to findings by index, so both are appended before
 * sorting moves anything. The number helpers below turn values and step counts into the text that
 * findings show.
 */
#include "check/finding_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/dialect.h"

namespace rodida {

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      break;
  }
  return "note";
}

void FindingList::Add(Severity severity, int32_t line, std::string text, Origin origin) {
  // The walk adds in line order, whole-file findings at any time: the first of another
  // control's kind is the one of the lowest line, the earliest added among equals.
  if (origin == Origin::kOtherControl && (hinted_ == SIZE_MAX || line < findings_[hinted_].line)) {
    // The size before the push is the index the new finding will get.
    hinted_ = findings_.size();
  }
  findings_.push_back(Finding{severity, line, std::move(text)});
}

bool FindingList::Counted(Cause cause, int32_t line) {
  const auto found = repeats_.find(cause.Key());
  if (found == repeats_.end()) return false;
  Repeat& r = found->second;
  if (line != r.lastLine) {
    r.lastLine = line;
    ++r.more;
  }
  return true;
}

std::vector<Finding> FindingList::Take() {
  for (const auto& [key, r] : repeats_) {
    if (r.more == 0) continue;
    findings_[r.finding].text +=
        " (and in " + std::to_string(r.more) + (r.more == 1 ? " more line)" : " more lines)");
  }
  // Added after the counts, so the hint ends the text even when its finding also repeats.
  if (hinted_ != SIZE_MAX) findings_[hinted_].text += kImportHint;
  // Old indexes would point into a list that is about to be emptied, so they go before new
  // findings are added.
  repeats_.clear();
  hinted_ = SIZE_MAX;
  SortFindings(findings_);
  return std::move(findings_);
}

void SortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

std::vector<Finding> MergeFindings(std::vector<Finding> first, const std::vector<Finding>& second) {
  // The stable sort keeps this order among equal lines, which puts those of `first` ahead.
  first.insert(first.end(), second.begin(), second.end());
  SortFindings(first);
  return first;
}

bool HasWarningOrError(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity != Severity::Note; });
}

namespace {

// `value` with at most `decimals` decimals, trailing zeros dropped; never "-0".
std::string DecimalText(double value, int decimals) {
  // Fixed notation of the largest double takes 309 digits; a sign, the point and the ten decimals
  // asked for at most still fit.
  char text[400];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string result(text, end.ptr);
  // Without a point the zeros are part of the number: 100 must not become 1. With one, 2.50
  // becomes 2.5, and 3.00 becomes 3. and then 3.
  if (result.find('.') != std::string::npos) {
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') result.pop_back();
  }
  if (result == "-0") result = "0";
  return result;
}

}  // namespace

std::string UnitsText(double value) {
  if (!std::isfinite(value)) return value > 0 ? "inf" : value < 0 ? "-inf" : "nan";
  const double size = std::fabs(value);
  if (size >= 1e6) return DecimalText(value, 0);
  // General notation would switch to an exponent below 1e-4; ten fixed decimals give 0.00005
  // instead.
  if (size != 0 && size < 1e-4) return DecimalText(value, 10);
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, end.ptr);
}

std::string UnitsOf(Ext steps, int32_t factor) {
  int decimals = 4;
  if (factor == kNoUnitFactor) decimals = 0;
  if (factor == kMetricFactor) decimals = 2;
  if (steps != std::nearbyint(steps)) ++decimals;
  // A factor of 0 or 1 leaves the steps undivided, so no unit never means a division by zero. At
  // 39 steps to the inch, 15 steps give 0.3846.
  return DecimalText(static_cast<double>(factor > 1 ? steps / factor : steps), decimals);
}

const char* ProgramUnitName(int32_t factor) {
  if (factor == kMetricFactor) return "mm";
  if (factor == kInchFactor) return "inch";
  return "";
}

std::string LengthText(Ext steps, int32_t factor) {
  const std::string unit = ProgramUnitName(factor);
  return UnitsOf(steps, factor) + (unit.empty() ? "" : " " + unit);
}

}  // namespace rodida
