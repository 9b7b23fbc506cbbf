#include "check/gouge_findings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/trig.h"
#include "reader/words.h"
#include "run/draw_run.h"

namespace rodida {

namespace {

using Vec = GougeFindings::Vec;

// The unit factors a program can end with: none, G70 (inch), G71 (metric).
constexpr int32_t kUnitFactors[] = {1, 39, 100};

constexpr Ext kPi = 3.141592653589793238462643383279502884L;

// Arc centres farther than this from the start (in steps) are not judged: their tangents would
// leave the range in which whole-step products are exact enough.
constexpr Ext kFarthestCentre = 8589934592.0L;  // 2^33

Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Ext k, Vec a) {
  return {k * a.x, k * a.y};
}
Ext Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
// Positive where b turns left of a. Of whole-step vectors it is 0 exactly for parallel ones, and
// its sign never flips by rounding.
Ext Cross(Vec a, Vec b) {
  return a.x * b.y - a.y * b.x;
}
Ext Length(Vec a) {
  return std::sqrt(Dot(a, a));
}
Vec Unit(Vec a) {
  return (1 / Length(a)) * a;
}
Vec PointOf(const TBlock& b) {
  return {static_cast<Ext>(b.X), static_cast<Ext>(b.Y)};
}
Ext AngleOf(Vec p, Vec centre) {
  return std::atan2(p.y - centre.y, p.x - centre.x);
}
// The angle in (-pi, pi].
Ext Normalised(Ext a) {
  a = std::remainder(a, 2 * kPi);
  return a <= -kPi ? a + 2 * kPi : a;
}

// Whether what the corners take exceeds a length beyond the rounding of the arithmetic: at
// exactly the limit the offset path shrinks to a point, and the cutter still follows it.
bool Exceeds(Ext need, Ext length) {
  return need - length > 1e-9L * std::max<Ext>(1, length);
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
               Vec& centre, Ext& radius) {
  const int32_t r = WordInt(text, 'R', unitFactor);
  Ext i = 0;
  Ext j = 0;
  if (r != 0) {
    const Vec chord = PointOf(end) - PointOf(start);
    const Ext length = Length(chord);
    if (r < 0 || length > 2 * static_cast<Ext>(r)) return false;
    const Ext toCentre = std::atan2(chord.y, chord.x) + ArcCos(length / (2 * static_cast<Ext>(r)));
    i = r * std::cos(toCentre);
    j = r * std::sin(toCentre);
    radius = r;
  } else {
    i = WordValue(text, 'I', unitFactor);
    j = WordValue(text, 'J', unitFactor);
    radius = static_cast<Ext>(Round(std::sqrt(SquareSum(i, j))));
  }
  if (!(radius > 0) || !(std::fabs(i) < kFarthestCentre) || !(std::fabs(j) < kFarthestCentre)) {
    return false;
  }
  centre = PointOf(start) + Vec{static_cast<Ext>(Round(i)), static_cast<Ext>(Round(j))};
  return true;
}

// Where the line p + t * u (u of length 1) meets the circle: the t nearest to p. False when it
// misses the circle; a line that misses it by no more than the rounding touches it.
bool LineMeetsCircle(Vec p, Vec u, Vec centre, Ext radius, Ext& t) {
  const Vec w = p - centre;
  const Ext b = Dot(w, u);
  Ext d = b * b - (Dot(w, w) - radius * radius);
  if (d < 0 && d > -1e-15L * (Dot(w, w) + radius * radius)) d = 0;
  if (d < 0) return false;
  const Ext s = std::sqrt(d);
  t = std::fabs(-b - s) <= std::fabs(-b + s) ? -b - s : -b + s;
  return true;
}

// Where two circles meet, the point nearer to `near`; false when they do not meet.
bool CirclesMeet(Vec c1, Ext r1, Vec c2, Ext r2, Vec near, Vec& x) {
  const Vec between = c2 - c1;
  const Ext d = Length(between);
  if (d == 0) return false;
  const Ext along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  Ext h2 = r1 * r1 - along * along;
  if (h2 < 0 && h2 > -1e-15L * r1 * r1) h2 = 0;
  if (h2 < 0) return false;
  const Vec axis = (1 / d) * between;
  const Vec foot = c1 + along * axis;
  const Vec across = std::sqrt(h2) * Vec{-axis.y, axis.x};
  const Vec a = foot + across;
  const Vec b = foot - across;
  x = Length(a - near) <= Length(b - near) ? a : b;
  return true;
}

std::string Units(Ext steps, int32_t factor) {
  return UnitsText(static_cast<double>(Round(std::min<Ext>(steps, 1e15L))) / factor);
}
std::string Degrees(Ext radians) {
  return UnitsText(static_cast<double>(Round(radians * 18000 / kPi)) / 100);
}

}  // namespace

GougeFindings::GougeFindings(const std::string& cutterRadiusText) {
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const int32_t radius = CutterRadiusOf(cutterRadiusText, kUnitFactors[k]);
    candidates_[k] = Candidate{kUnitFactors[k], static_cast<Ext>(std::max(radius, 0)), 0, {}};
  }
}

void GougeFindings::Line(int32_t line, const TBlock& start, const TBlock& end, int32_t side) {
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
  if (!ArcCircle(text, unitFactor, start, end, s.centre, s.radius)) {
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
  const Ext sweep = std::fmod(s.turn * (s.endAngle - s.startAngle) + 4 * kPi, 2 * kPi);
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
  }
}

// The radius of an arc's offset path on `side`: smaller where the cutter runs inside the arc.
Ext GougeFindings::OffsetRadius(const Segment& arc, Ext r, int side) {
  return arc.radius - side * arc.turn * r;
}

// Judges the held move, then holds `next`, which begins at `start`: the corner between them is
// turned when both are on the same side and `next` goes on from where the held move ends, at
// its Z.
void GougeFindings::Add(const Segment& next, Vec start, int32_t compSide, bool flat) {
  const int side = -compSide;
  const bool joined = holding_ && side != 0 && side == side_ && flat && start.x == held_.end.x &&
                      start.y == held_.end.y;
  for (Candidate& c : candidates_) {
    if (c.radius == 0) continue;
    const Needs needs = joined ? Corner(held_, next, c.radius) : Needs{};
    if (!needs.meet) {
      c.gouges.push_back(Gouge{Kind::kNoMeeting, held_.line, next.line, 0, 0, 0, 0, false});
    }
    if (holding_) Judge(c, needs.first, joined ? next.line : 0);
    c.startNeed = needs.second;
    if (side != 0 && next.turn != 0 && OffsetRadius(next, c.radius, side) <= 0) {
      c.gouges.push_back(Gouge{Kind::kInsideOut, next.line, 0, 0, 0, 0, next.radius, true});
    }
  }
  heldStartLine_ = joined ? held_.line : 0;
  held_ = next;
  holding_ = side != 0;
  side_ = side;
}

// What the corner between moves `a` and `b` takes of each at cutter radius `r`: nothing at an
// outside corner, where the corner arc joins their offset paths.
GougeFindings::Needs GougeFindings::Corner(const Segment& a, const Segment& b, Ext r) const {
  const Ext cross = Cross(a.endDir, b.startDir);
  // Straight on, a turn away from the cutter, or back on itself (the cutter goes round the end).
  if (side_ * cross <= 0) return Needs{};
  if (a.turn == 0 && b.turn == 0) {
    // tan(turn / 2) = sin / (1 + cos).
    const Ext halfTan =
        std::fabs(cross) / (Length(a.endDir) * Length(b.startDir) + Dot(a.endDir, b.startDir));
    return Needs{true, r * halfTan, r * halfTan};
  }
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
    Ext t = 0;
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
void GougeFindings::Judge(Candidate& c, Ext endNeed, int32_t endLine) const {
  if (c.radius == 0 || !Exceeds(c.startNeed + endNeed, held_.length)) return;
  c.gouges.push_back(Gouge{Kind::kBackwards, held_.line, heldStartLine_, endLine, c.startNeed,
                           endNeed, held_.length, held_.turn != 0});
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
  const auto amount = [&](Ext need) { return g.arc ? Degrees(need) : Units(need, c.factor); };
  // The corners that take a part of the move (one of them may give some back).
  std::string lines;
  std::string needs;
  int corners = 0;
  const std::pair<int32_t, Ext> ends[] = {{g.startLine, g.startNeed}, {g.endLine, g.endNeed}};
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
