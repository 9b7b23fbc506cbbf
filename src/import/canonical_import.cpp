// Translation of rs274's canonical calls. Each output line reads "  17 N..... NAME(args)": a
// running number, the block's N word (dots when it has none) and the call. Moves are absolute,
// in the units of the last USE_LENGTH_UNITS; ARC_FEED gives the end, the centre, the turn
// (negative clockwise, 1 or -1 for less than one full turn) and the end on the third axis.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "import/common_line.h"
#include "import/curve_moves.h"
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

// Splines and NURBS curves: rs274's output names them with the number of their control points
// only, so that neither their path nor their end is known.
bool IsSpline(const std::string& name) {
  static constexpr std::string_view kSplines[] = {"NURBS_FEED", "NURBS_G5_FEED", "NURBS_G6_FEED",
                                                  "SPLINE_FEED"};
  for (const std::string_view spline : kSplines) {
    if (name == spline) return true;
  }
  return false;
}

// The plane of SELECT_PLANE's argument, or none for the planes of the U, V and W axes.
std::optional<ArcPlane> PlaneOf(const std::string& arguments) {
  if (arguments.find("PLANE_XY") != std::string::npos) return ArcPlane::XY;
  if (arguments.find("PLANE_XZ") != std::string::npos) return ArcPlane::XZ;
  if (arguments.find("PLANE_YZ") != std::string::npos) return ArcPlane::YZ;
  return std::nullopt;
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
  bool Probe(const Call& call);
  bool RigidTap(const Call& call);
  void Spline(const Call& call);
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
  std::optional<ArcPlane> plane_ = ArcPlane::XY;
  Point3 at_;  // where the last move ended, millimetres
  bool ended_ = false;
};

bool CanonicalImport::Translate(const Call& call) {
  if (ended_) return true;
  const std::string& name = call.name;
  if (name == "STRAIGHT_TRAVERSE" || name == "STRAIGHT_FEED") return Straight(call);
  if (name == "ARC_FEED") return Arc(call);
  if (name == "STRAIGHT_PROBE") return Probe(call);
  if (name == "RIGID_TAP") return RigidTap(call);
  if (IsSpline(name)) {
    Spline(call);
    return true;
  }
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
    plane_ = PlaneOf(call.arguments);
  } else if (name == "PROGRAM_END") {
    ended_ = true;
    writer_.End(0);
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
  const Point3 to = Millimetres(n[0], n[1], n[2]);
  if (!writer_.Line(to, 0)) return false;
  at_ = to;
  return true;
}

// ARC_FEED(first end, second end, first centre, second centre, turn, axis end, ...) in the axes
// of the plane selected; the turn is negative clockwise, and its size counts the turns.
bool CanonicalImport::Arc(const Call& call) {
  const std::vector<Ext> n = Numbers(call.arguments);
  if (n.size() < 6) return Stop(call, "its coordinates cannot be read");
  if (!plane_) return Stop(call, "an arc in a plane of the U, V and W axes");
  const Ext turn = n[4];
  if (turn == 0 || turn != std::floor(turn) || std::fabs(turn) > 1e9L) {
    return Stop(call, "its turns cannot be read");
  }
  RotaryAxes(call, n, 6);
  CommonArc arc;
  arc.plane = *plane_;
  arc.from = at_;
  arc.to = FromPlane(arc.plane, {n[0] * perUnit_, n[1] * perUnit_, n[5] * perUnit_});
  arc.centreU = n[2] * perUnit_;
  arc.centreV = n[3] * perUnit_;
  arc.clockwise = turn < 0;
  arc.turns = static_cast<long>(std::fabs(turn));
  if (arc.plane != ArcPlane::XY) {
    dropped_.Add("plane", Severity::Note,
                 "arcs in the XZ and YZ planes written as straight moves within 0.01 mm of the "
                 "arc: arcs here lie in the XY plane",
                 call.number);
  } else if (const char* turns = TurnsNote(arc)) {
    dropped_.Add(turns, Severity::Note, turns, call.number);
  }
  std::string why;
  if (!WriteArc(writer_, arc, 0, why)) return why.empty() ? false : Stop(call, why);
  at_ = arc.to;
  return true;
}

bool CanonicalImport::Probe(const Call& call) {
  dropped_.Add("probe", Severity::Warning,
               "probing moves to its programmed end here: a real probe stops earlier, where it "
               "touches",
               call.number);
  return Straight(call);
}

// RIGID_TAP(x, y, z): in to the end, then back out to where the tap began.
bool CanonicalImport::RigidTap(const Call& call) {
  const std::vector<Ext> n = Numbers(call.arguments);
  if (n.size() < 3) return Stop(call, "its coordinates cannot be read");
  dropped_.Add("tap", Severity::Note, "rigid tapping written as its straight moves in and back out",
               call.number);
  return writer_.Line(Millimetres(n[0], n[1], n[2]), 0) && writer_.Line(at_, 0);
}

void CanonicalImport::Spline(const Call& call) {
  dropped_.Add("spline", Severity::Warning,
               "rs274 tells of a spline only how many control points it has, not its path: the "
               "spline is left out, and the move after it starts where it began",
               call.number);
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
