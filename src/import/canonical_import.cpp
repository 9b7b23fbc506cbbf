// Translation of rs274's canonical calls. Each output line reads "  17 N..... NAME(args)": a
// running number, the block's N word (dots when it has none) and the call. Moves are absolute,
// in the units of the last USE_LENGTH_UNITS; ARC_FEED gives the end, the centre, the turn
// (negative clockwise, 1 or -1 for less than one full turn) and the end on the third axis.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "import/common_line.h"
#include "import/flatten.h"
#include "import/grouped_findings.h"
#include "import/number_text.h"
#include "import/translation_writer.h"

namespace rodida {

namespace {

struct Call {
  int number = 0;
  std::string name;
  std::string arguments;
};

bool ParseCall(std::string_view line, Call& call) {
  const size_t open = line.find('(');
  if (open == std::string_view::npos || line.back() != ')') return false;
  const size_t space = line.find_last_of(' ', open);
  call.name = std::string(line.substr(space == std::string_view::npos ? 0 : space + 1,
                                      open - (space == std::string_view::npos ? 0 : space + 1)));
  call.arguments = std::string(line.substr(open + 1, line.size() - open - 2));
  call.number = WholeNumber(ParseExtended(Trimmed(line.substr(0, line.find('N')))));
  return true;
}

// The call's numbers, in order (a text argument counts 0).
std::vector<Ext> Numbers(const std::string& arguments) {
  std::vector<Ext> numbers;
  size_t start = 0;
  while (start <= arguments.size()) {
    const size_t comma = std::min(arguments.find(',', start), arguments.size());
    numbers.push_back(
        ParseExtended(Trimmed(std::string_view(arguments).substr(start, comma - start))));
    start = comma + 1;
  }
  return numbers;
}

// Moves of the canonical interface that have no translation here.
bool IsOtherMove(const std::string& name) {
  static constexpr std::string_view kMoves[] = {"RIGID_TAP", "NURBS_FEED", "NURBS_G5_FEED",
                                                "NURBS_G6_FEED", "SPLINE_FEED"};
  for (const std::string_view move : kMoves) {
    if (name == move) return true;
  }
  return false;
}

class CanonicalImport {
 public:
  explicit CanonicalImport(ImportedProgram& out) : out_(out), writer_(out) {}

  bool Translate(const Call& call);  // false: the import stops here
  // Adds the end line when the moves were translated to their end, and the findings gathered.
  void Finish(bool complete);

 private:
  bool Stop(const Call& call, const std::string& text) {
    out_.findings.push_back({Severity::Error, 0, Where(call) + text});
    return false;
  }
  static std::string Where(const Call& call) {
    return "call " + std::to_string(call.number) + " of rs274's output (" + call.name + "): ";
  }
  bool Straight(const Call& call);
  bool Arc(const Call& call);
  void Comment(const Call& call);
  Point3 Millimetres(Ext x, Ext y, Ext z) const {
    return {x * perUnit_, y * perUnit_, z * perUnit_};
  }
  void RotaryAxes(const Call& call, const std::vector<Ext>& numbers, size_t first);

  ImportedProgram& out_;
  TranslationWriter writer_;
  GroupedFindings dropped_{"call"};
  Ext perUnit_ = 1;
  bool inchNoted_ = false;
  bool planeXY_ = true;
  bool ended_ = false;
};

bool CanonicalImport::Translate(const Call& call) {
  if (ended_) return true;
  const std::string& name = call.name;
  if (name == "STRAIGHT_TRAVERSE" || name == "STRAIGHT_FEED") return Straight(call);
  if (name == "ARC_FEED") return Arc(call);
  if (name == "COMMENT") {
    Comment(call);
  } else if (name == "USE_LENGTH_UNITS") {
    const bool inch = call.arguments.find("INCHES") != std::string::npos;
    perUnit_ = inch ? kMillimetresPerInch : call.arguments.find("CM") != std::string::npos ? 10 : 1;
    if (inch && !inchNoted_) {
      inchNoted_ = true;
      writer_.NoteInches(0);
    }
  } else if (name == "SELECT_PLANE") {
    planeXY_ = call.arguments.find("PLANE_XY") != std::string::npos;
  } else if (name == "PROGRAM_END") {
    ended_ = true;
    writer_.End(0);
  } else if (name == "STRAIGHT_PROBE") {
    return Stop(call,
                "probing cannot be previewed: the moves after it depend on where the "
                "probe trips");
  } else if (IsOtherMove(name)) {
    return Stop(call, "this kind of move is not translated");
  } else {
    dropped_.Add("call", Severity::Note, "rs274's calls %w dropped: no meaning here", call.number,
                 name);
  }
  return true;
}

void CanonicalImport::RotaryAxes(const Call& call, const std::vector<Ext>& numbers, size_t first) {
  for (size_t i = first; i < numbers.size(); ++i) {
    if (numbers[i] != 0) {
      dropped_.Add("axes", Severity::Warning,
                   "moves of the A, B, C, U, V and W axes dropped: this preview has only X, Y "
                   "and Z",
                   call.number);
      return;
    }
  }
}

bool CanonicalImport::Straight(const Call& call) {
  const std::vector<Ext> n = Numbers(call.arguments);
  if (n.size() < 3) return Stop(call, "its coordinates cannot be read");
  RotaryAxes(call, n, 3);
  return writer_.Line(Millimetres(n[0], n[1], n[2]), 0);
}

bool CanonicalImport::Arc(const Call& call) {
  const std::vector<Ext> n = Numbers(call.arguments);
  if (n.size() < 6) return Stop(call, "its coordinates cannot be read");
  if (!planeXY_) return Stop(call, "an arc outside the XY plane: arcs here are only in XY");
  const Ext turn = n[4];
  if (std::fabs(turn) != 1) {
    return Stop(call, "an arc of more than one turn: only single turns are drawn here");
  }
  RotaryAxes(call, n, 6);
  const Point3 to = Millimetres(n[0], n[1], n[5]);
  return writer_.Arc(turn < 0, to, n[2] * perUnit_, n[3] * perUnit_, 0);
}

// The interpreter's own comments mark where its compensation goes on and off; the program's
// comments are kept as comment lines.
void CanonicalImport::Comment(const Call& call) {
  std::string_view text = call.arguments;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  constexpr std::string_view kInterpreter = "interpreter: ";
  if (text.rfind(kInterpreter, 0) != 0) {
    writer_.Comment(std::string(text), 0);
    return;
  }
  constexpr std::string_view kComp = "interpreter: cutter radius compensation ";
  if (text.rfind(kComp, 0) != 0) return;
  const std::string_view side = text.substr(kComp.size());
  if (side.rfind("on left", 0) == 0) writer_.Compensation(-1, 0);
  if (side.rfind("on right", 0) == 0) writer_.Compensation(1, 0);
  if (side.rfind("off", 0) == 0) writer_.Compensation(0, 0);
}

void CanonicalImport::Finish(bool complete) {
  if (complete && !ended_) writer_.End(0);
  for (Finding& finding : dropped_.Findings()) out_.findings.push_back(std::move(finding));
}

}  // namespace

// The translation's state between pieces: the calls read so far, and the start of a line whose
// end has not come yet.
struct CanonicalTranslation::State {
  explicit State(ImportedProgram& program) : out(program), import(program) {}
  ImportedProgram& out;
  CanonicalImport import;
  std::string partial;
  long calls = 0;
  bool stopped = false;

  void Line(std::string_view line) {
    Call call;
    if (!ParseCall(line, call)) return;
    ++calls;
    stopped = !import.Translate(call);
  }
};

CanonicalTranslation::CanonicalTranslation(ImportedProgram& out)
    : state_(std::make_unique<State>(out)) {}

CanonicalTranslation::~CanonicalTranslation() = default;

bool CanonicalTranslation::Add(std::string_view piece) {
  State& s = *state_;
  while (!s.stopped && !piece.empty()) {
    const size_t end = piece.find('\n');
    if (end == std::string_view::npos) {
      s.partial.append(piece);
      if (s.partial.size() > kLongestCanonicalLine) {
        s.out.findings.push_back({Severity::Error, 0,
                                  "rs274's output holds a line longer than " +
                                      std::to_string(kLongestCanonicalLine) +
                                      " characters, which no canonical call has"});
        s.stopped = true;
      }
      break;
    }
    if (s.partial.empty()) {
      s.Line(piece.substr(0, end));
    } else {
      s.partial.append(piece.substr(0, end));
      s.Line(s.partial);
      s.partial.clear();
    }
    piece.remove_prefix(end + 1);
  }
  return !s.stopped;
}

void CanonicalTranslation::Finish(bool finished) {
  State& s = *state_;
  if (!s.stopped && !s.partial.empty()) s.Line(s.partial);
  const bool complete = !s.stopped && finished;
  s.import.Finish(complete);
  s.out.complete = complete;
}

long CanonicalTranslation::calls() const {
  return state_->calls;
}

void TranslateCanonical(const std::string& canonical, bool finished, ImportedProgram& out) {
  CanonicalTranslation translation(out);
  translation.Add(canonical);
  translation.Finish(finished);
}

}  // namespace rodida
