#include "check/gouge_findings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/dialect.h"
#include "core/numeric.h"
#include "core/trig.h"
#include "reader/words.h"
#include "run/draw_run.h"

namespace rodida {

namespace {

using Vec = GougeFindings::Vec;

// Gouges told one by one; a wrong cutter for a contour of many short moves makes one at almost
// every move, and those after these are told as one finding with their count.
constexpr size_t kMostGougesTold = 100;

constexpr double kPi = 3.141592653589793238462643383279502884;

// Arc centres farther than this from the start (in steps) are not judged: their tangents would
// leave the range in which whole-step products are exact enough.
constexpr double kFarthestCentre = 8589934592.0;  // 2^33

Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(double k, Vec a) {
  return {k * a.x, k * a.y};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
// Positive where b turns left of a. Of whole-step vectors it is 0 exactly for parallel ones, and
// its sign never flips by rounding.
double Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
double Length(Vec a) {
  return std::sqrt(Dot(a, a));
}
Vec Unit(Vec a) {
  return (1 / Length(a)) * a;
}
Vec PointOf(const TBlock& b) {
  return {static_cast<double>(b.X), static_cast<double>(b.Y)};
}
double AngleOf(Vec p, Vec centre) {
  return std::atan2(p.y - centre.y, p.x - centre.x);
}
// The angle in (-pi, pi].
double Normalised(double a) {
  a = std::remainder(a, 2 * kPi);
  return a <= -kPi ? a + 2 * kPi : a;
}

// Whether what the corners take exceeds a length beyond the rounding of the arithmetic: at
// exactly the limit the offset path shrinks to a point, and the cutter still follows it.
bool Exceeds(double need, double length) {
  return need - length > 1e-9 * std::max<double>(1, length);
}

// The direction of travel along an arc (turn +1 counter-clockwise, -1 clockwise) at `point`,
// of whole steps.
Vec Tangent(Vec point, Vec centre, int turn) {
  const Vec radial = point - centre;
  return {-turn * radial.y, turn * radial.x};
}

// The circle of an arc as the run reckons it: the centre I and J from the start, each rounded
// to a step, and the rounded length of I and J as its radius; in the radius form (an R word) the
// centre R to the left of the chord. False for an arc without one (no radius, a negative R or
// one shorter than half the chord: the check tells those apart) and for a centre out of range.
bool ArcCircle(std::string_view text, int32_t unitFactor, const TBlock& start, const TBlock& end,
               Vec& centre, double& radius) {
  const int32_t r = WordInt(text, 'R', unitFactor);
  double i = 0;
  double j = 0;
  if (r != 0) {
    const Vec chord = PointOf(end) - PointOf(start);
    const double length = Length(chord);
    if (r < 0 || length > 2 * static_cast<double>(r)) return false;
    const double toCentre =
        std::atan2(chord.y, chord.x) + ArcCos(length / (2 * static_cast<double>(r)));
    i = r * std::cos(toCentre);
    j = r * std::sin(toCentre);
    radius = r;
  } else {
    i = WordValue(text, 'I', unitFactor);
    j = WordValue(text, 'J', unitFactor);
    radius = static_cast<double>(Round(std::sqrt(SquareSum(i, j))));
  }
  if (!(radius > 0) || !(std::fabs(i) < kFarthestCentre) || !(std::fabs(j) < kFarthestCentre)) {
    return false;
  }
  centre = PointOf(start) + Vec{static_cast<double>(Round(i)), static_cast<double>(Round(j))};
  return true;
}

// Where the line p + t * u (u of length 1) meets the circle: the t nearest to p. False when it
// misses the circle; a line that misses it by no more than the rounding touches it.
bool LineMeetsCircle(Vec p, Vec u, Vec centre, double radius, double& t) {
  const Vec w = p - centre;
  const double b = Dot(w, u);
  double d = b * b - (Dot(w, w) - radius * radius);
  if (d < 0 && d > -1e-15 * (Dot(w, w) + radius * radius)) d = 0;
  if (d < 0) return false;
  const double s = std::sqrt(d);
  t = std::fabs(-b - s) <= std::fabs(-b + s) ? -b - s : -b + s;
  return true;
}

// Where two circles meet, the point nearer to `near`; false when they do not meet.
bool CirclesMeet(Vec c1, double r1, Vec c2, double r2, Vec near, Vec& x) {
  const Vec between = c2 - c1;
  const double d = Length(between);
  if (d == 0) return false;
  const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  double h2 = r1 * r1 - along * along;
  if (h2 < 0 && h2 > -1e-15 * r1 * r1) h2 = 0;
  if (h2 < 0) return false;
  const Vec axis = (1 / d) * between;
  const Vec foot = c1 + along * axis;
  const Vec across = std::sqrt(h2) * Vec{-axis.y, axis.x};
  const Vec a = foot + across;
  const Vec b = foot - across;
  x = Length(a - near) <= Length(b - near) ? a : b;
  return true;
}

// A length in the program's unit, with the unit's name where a unit command set one.
std::string Units(double steps, int32_t factor) {
  const std::string number =
      UnitsText(static_cast<double>(Round(std::min<double>(steps, 1e15))) / factor);
  const std::string unit = ProgramUnitName(factor);
  return unit.empty() ? number : number + " " + unit;
}
std::string Degrees(double radians) {
  return UnitsText(static_cast<double>(Round(radians * 18000 / kPi)) / 100);
}

}  // namespace

GougeFindings::GougeFindings(const std::string& cutterRadiusText) {
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const int32_t radius = CutterRadiusOf(cutterRadiusText, kUnitFactors[k]);
    candidates_[k] = Candidate{kUnitFactors[k], static_cast<double>(std::max(radius, 0)), 0, {}};
  }
}

void GougeFindings::Line(int32_t line, const TBlock& start, const TBlock& end, int32_t side) {
  if (side == 0) {
    Break();
    return;
  }
  const bool flat = end.Z == start.Z;
  const Vec along = PointOf(end) - PointOf(start);
  if (along.x == 0 && along.y == 0) {
    // A move in Z alone starts the contour again; a move to where the tool is changes nothing.
    if (!flat) Break();
    return;
  }
  Segment s;
  s.line = line;
  s.end = PointOf(end);
  s.startDir = s.endDir = along;
  s.length = Length(along);
  Add(s, PointOf(start), side, flat);
}

void GougeFindings::Arc(int32_t line, std::string_view text, int32_t unitFactor,
                        const TBlock& start, const TBlock& end, bool clockwise, int32_t side) {
  Segment s;
  if (side == 0 || !ArcCircle(text, unitFactor, start, end, s.centre, s.radius)) {
    Break();
    return;
  }
  s.line = line;
  s.end = PointOf(end);
  s.turn = clockwise ? -1 : 1;
  s.startAngle = AngleOf(PointOf(start), s.centre);
  s.endAngle = AngleOf(s.end, s.centre);
  // The sweep from the start angle to the end angle in the arc's direction; the same angle
  // twice is a full circle.
  const double sweep = std::fmod(s.turn * (s.endAngle - s.startAngle) + 4 * kPi, 2 * kPi);
  s.length = sweep > 0 ? sweep : 2 * kPi;
  s.startDir = Tangent(PointOf(start), s.centre, s.turn);
  s.endDir = Tangent(s.end, s.centre, s.turn);
  Add(s, PointOf(start), side, end.Z == start.Z);
}

void GougeFindings::Break() {
  if (!holding_) return;
  for (Candidate& c : candidates_) Judge(c, 0, 0);
  holding_ = false;
}

void GougeFindings::Report(int32_t unitFactor, FindingList& out) {
  Break();
  for (const Candidate& c : candidates_) {
    if (c.factor != unitFactor) continue;
    for (const Gouge& g : c.gouges) out.Warn(g.line, Text(g, c));
    if (c.untold == 0) continue;
    out.Warn(c.firstUntold, std::to_string(c.untold) + " more gouges from this line to line " +
                                std::to_string(c.lastUntold) +
                                ": the cutter cannot follow the contour there either (cutter "
                                "radius " +
                                Units(c.radius, c.factor) + "); the first " +
                                std::to_string(kMostGougesTold) + " are told one by one");
  }
}

// The radius of an arc's offset path on `side`: smaller where the cutter runs inside the arc.
double GougeFindings::OffsetRadius(const Segment& arc, double r, int side) {
  return arc.radius - side * arc.turn * r;
}

// Judges the held move, then holds `next`, which begins at `start`, under compensation
// `compSide` (not off): the corner between them is turned when both are on the same side and
// `next` goes on from where the held move ends, at its Z.
void GougeFindings::Add(const Segment& next, Vec start, int32_t compSide, bool flat) {
  const int side = -compSide;
  const bool joined =
      holding_ && side == side_ && flat && start.x == held_.end.x && start.y == held_.end.y;
  // Straight on, a turn away from the cutter, or back on itself (the cutter goes round the end):
  // the corner arc joins the offset paths, and the corner takes nothing.
  const double cross = joined ? Cross(held_.endDir, next.startDir) : 0;
  const bool inside = side * cross > 0;
  const bool straight = held_.turn == 0 && next.turn == 0;
  // Between straight moves r * tan(turn / 2) of each, tan(turn / 2) = sin / (1 + cos); their
  // directions are as long as they are.
  const double halfTan =
      inside && straight
          ? std::fabs(cross) / (held_.length * next.length + Dot(held_.endDir, next.startDir))
          : 0;
  for (Candidate& c : candidates_) {
    if (c.radius == 0) continue;
    Needs needs;
    if (inside && straight) {
      needs = Needs{true, c.radius * halfTan, c.radius * halfTan};
    } else if (inside) {
      needs = ArcCorner(held_, next, c.radius);
    }
    if (!needs.meet) {
      Record(c, Gouge{Kind::kNoMeeting, held_.line, next.line, 0, 0, 0, 0, false});
    }
    if (holding_) Judge(c, needs.first, joined ? next.line : 0);
    c.startNeed = needs.second;
    if (next.turn != 0 && OffsetRadius(next, c.radius, side) <= 0) {
      Record(c, Gouge{Kind::kInsideOut, next.line, 0, 0, 0, 0, next.radius, true});
    }
  }
  heldStartLine_ = joined ? held_.line : 0;
  held_ = next;
  holding_ = true;
  side_ = side;
}

// What the inside corner between moves `a` and `b`, one of them an arc, takes of each at
// cutter radius `r`.
GougeFindings::Needs GougeFindings::ArcCorner(const Segment& a, const Segment& b, double r) const {
  // An arc turned inside out is a gouge of its own: its corners are not judged.
  if ((a.turn != 0 && OffsetRadius(a, r, side_) <= 0) ||
      (b.turn != 0 && OffsetRadius(b, r, side_) <= 0)) {
    return Needs{};
  }
  Needs needs;
  Vec meeting;
  if (a.turn == 0 || b.turn == 0) {
    // The offset line of the straight move against the offset circle of the arc.
    const bool lineFirst = a.turn == 0;
    const Segment& arc = lineFirst ? b : a;
    const Vec u = Unit(lineFirst ? a.endDir : b.startDir);
    const Vec p = a.end + (side_ * r) * Vec{-u.y, u.x};
    double t = 0;
    if (!LineMeetsCircle(p, u, arc.centre, OffsetRadius(arc, r, side_), t)) return Needs{false};
    meeting = p + t * u;
    (lineFirst ? needs.first : needs.second) = lineFirst ? -t : t;
  } else if (!CirclesMeet(a.centre, OffsetRadius(a, r, side_), b.centre, OffsetRadius(b, r, side_),
                          a.end, meeting)) {
    return Needs{false};
  }
  if (a.turn != 0) needs.first = -a.turn * Normalised(AngleOf(meeting, a.centre) - a.endAngle);
  if (b.turn != 0) needs.second = b.turn * Normalised(AngleOf(meeting, b.centre) - b.startAngle);
  return needs;
}

// A gouge where the corners at the held move's ends take more than its length.
void GougeFindings::Judge(Candidate& c, double endNeed, int32_t endLine) const {
  if (c.radius == 0 || !Exceeds(c.startNeed + endNeed, held_.length)) return;
  Record(c, Gouge{Kind::kBackwards, held_.line, heldStartLine_, endLine, c.startNeed, endNeed,
                  held_.length, held_.turn != 0});
}

void GougeFindings::Record(Candidate& c, const Gouge& g) {
  if (c.gouges.size() < kMostGougesTold) {
    c.gouges.push_back(g);
    return;
  }
  if (c.untold++ == 0) c.firstUntold = g.line;
  c.lastUntold = g.line;
}

std::string GougeFindings::Text(const Gouge& g, const Candidate& c) {
  const std::string cutter = Units(c.radius, c.factor);
  if (g.kind == Kind::kInsideOut) {
    return "the cutter radius " + cutter + " is not smaller than this arc's radius " +
           Units(g.length, c.factor) +
           " and the cutter runs inside it: the offset arc turns inside out (a gouge)";
  }
  if (g.kind == Kind::kNoMeeting) {
    return "the cutter cannot turn the inside corner where this move meets line " +
           std::to_string(g.startLine) + " (a gouge): their offset paths at the cutter radius " +
           cutter + " do not meet";
  }
  const auto amount = [&](double need) { return g.arc ? Degrees(need) : Units(need, c.factor); };
  // The corners that take a part of the move (one of them may give some back).
  std::string lines;
  std::string needs;
  int corners = 0;
  const std::pair<int32_t, double> ends[] = {{g.startLine, g.startNeed}, {g.endLine, g.endNeed}};
  for (const auto& [line, need] : ends) {
    if (line == 0 || need <= 0) continue;
    lines += (corners == 0 ? "" : " and ") + std::to_string(line);
    needs += (corners == 0 ? "" : " and ") + amount(need);
    ++corners;
  }
  std::string text = "the cutter cannot follow this move (a gouge): ";
  text += corners == 2 ? "the inside corners where it meets lines " + lines + " take "
                       : "the inside corner where it meets line " + lines + " takes ";
  text += needs;
  text +=
      g.arc ? " degrees of its sweep of " + Degrees(g.length) +
                  " degrees, so its offset arc runs backwards"
            : " of its length " + Units(g.length, c.factor) + ", so its offset path runs backwards";
  return text + " (cutter radius " + cutter + ")";
}

}  // namespace rodida
