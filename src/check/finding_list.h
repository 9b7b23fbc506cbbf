// Collecting findings, naming their severities and merging the check's findings with the run's.
//
// A cause that comes back on many lines (an ignored F word, a Z with a fraction) is told once,
// at its first line, with the count of the other lines: "(and in 14 more lines)". Findings
// that are typical of a program written for another control mark it so, and the first of them
// tells how to import such a program.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/finding.h"
#include "core/numeric.h"

namespace rodida {

// "error", "warning" or "note", as a diagnostic line names them.
const char* SeverityName(Severity severity);

// The kinds of finding that may repeat from line to line.
enum class CauseKind : uint16_t {
  kLineFeed,
  kParentheses,
  kStrayCharacter,
  kNoNumber,
  kMalformedNumber,
  kBeyondSingle,
  kNotAWord,
  kStartsWithLetter,
  kLowerCaseLine,
  kLowerCaseWord,
  kHugeCommand,
  kRoundedCommand,
  kFoldedCommand,
  kNotAMove,
  kNotACommand,
  kSecondCommand,
  kCommandCoordinate,
  kArcWordOnLine,
  kNotInDialect,
  kEndInside,
  kSecondWord,
  kLeftOut,
  kZFraction,
  kWraps,
  kNegativeRadius,
  kShortRadius,
  kEndOffCircle,
  kNoRadius,
  kZeroRadius,
  kArcStartMissed,  // the run's arc walk: detail 1 for a straight move's corner arc
  kArcEndMissed,
};

// A cause: its kind and what sets it apart from others of the kind (the letter of an ignored
// word, the number of a G code), or 0.
struct Cause {
  CauseKind kind;
  uint32_t detail = 0;
  uint64_t Key() const { return uint64_t{static_cast<uint16_t>(kind)} << 32 | detail; }
};

// Whether a finding is one that programs for other controls typically get.
enum class Origin : uint8_t { kAny, kOtherControl };

// The sentence the first finding of another control's kind ends with.
inline constexpr char kImportHint[] =
    " (a program for another control: import it with rodida-sim --import, or Import in the "
    "window)";

class FindingList {
 public:
  void Error(int32_t line, std::string text) { Add(Severity::Error, line, std::move(text)); }
  void Warn(int32_t line, std::string text, Origin origin = Origin::kAny) {
    Add(Severity::Warning, line, std::move(text), origin);
  }
  void Note(int32_t line, std::string text) { Add(Severity::Note, line, std::move(text)); }
  void Add(Severity severity, int32_t line, std::string text, Origin origin = Origin::kAny);

  // The warning of a cause that may repeat: at its first line the finding, whose text `text()`
  // makes; at a later line only a count (the text is not made again).
  template <typename Text>
  void Repeated(Cause cause, int32_t line, Text text, Origin origin = Origin::kAny) {
    if (Counted(cause, line)) return;
    repeats_.emplace(cause.Key(), Repeat{findings_.size(), line, 0});
    Warn(line, text(), origin);
  }

  // The findings so far, as added.
  std::vector<Finding>& All() { return findings_; }
  // The findings ordered by line, each repeated cause with its count, the first finding of
  // another control's kind with the import hint. The list is empty afterwards.
  std::vector<Finding> Take();

 private:
  struct Repeat {
    size_t finding;    // index in findings_
    int32_t lastLine;  // the last line counted
    int32_t more;      // lines after the first
  };
  // Whether `cause` has its finding already; counts `line` to it if so.
  bool Counted(Cause cause, int32_t line);

  std::vector<Finding> findings_;
  std::unordered_map<uint64_t, Repeat> repeats_;
  size_t hinted_ = SIZE_MAX;  // the first finding of another control's kind
};

// Findings in line order (whole-file findings first); findings of the same line keep their order.
void SortFindings(std::vector<Finding>& findings);

// Both lists as one, ordered by line (whole-file findings first); findings of the same line
// keep their order, those of `first` before those of `second`.
std::vector<Finding> MergeFindings(std::vector<Finding> first, const std::vector<Finding>& second);

// Whether any finding is a warning or an error.
bool HasWarningOrError(const std::vector<Finding>& findings);

// A number for a finding's text: up to six significant digits, "." as the decimal point, never
// an exponent (a value of a million or more is told in whole digits).
std::string UnitsText(double value);

// A length of `steps` internal units in the program's unit (`factor` steps to the unit), as a
// number: exact to the step for metric (two decimals) and for no unit (whole steps); four
// decimals in inch, where a step is 1/39 inch. A fraction of a step adds one decimal.
std::string UnitsOf(Ext steps, int32_t factor);
// The same with the unit's name: "34.65 mm", "0.3846 inch", "5" (no unit command).
std::string LengthText(Ext steps, int32_t factor);
// The unit's name ("mm", "inch"), or "" where no unit command has set one.
const char* ProgramUnitName(int32_t factor);

}  // namespace rodida
