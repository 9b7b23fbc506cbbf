#include "import/curve_moves.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace rodida {

namespace {

constexpr Ext kPi = std::numbers::pi_v<Ext>;
// An arc's end this close to its start (millimetres) is its start: the arc is a full turn.
constexpr Ext kSamePoint = 1e-9L;
// Ends at least this far apart (millimetres) are never rounded to the same hundredths.
constexpr Ext kDistinctWritten = 0.02L;
// A spline is halved at most this often (2^17 moves, more than kMostCurveMoves).
constexpr int kMostHalvings = 17;

const char* const kTooManyMoves = "this curve would take more than 100000 moves to write here";

bool SamePoint(const PlanePoint& a, const PlanePoint& b) {
  return std::fabs(a.u - b.u) < kSamePoint && std::fabs(a.v - b.v) < kSamePoint;
}

bool Finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The arc's points as a spiral from its start to its end: the angle, the distance from the
// centre and the position along the plane's axis each change evenly along the sweep, so that an
// arc whose end lies a little off its circle (within the common dialect's tolerance) still ends
// at its end.
class ArcPoints {
 public:
  explicit ArcPoints(const CommonArc& arc)
      : arc_(arc), from_(InPlane(arc.plane, arc.from)), to_(InPlane(arc.plane, arc.to)) {
    startAngle_ = std::atan2(from_.v - arc.centreV, from_.u - arc.centreU);
    startRadius_ = std::hypot(from_.u - arc.centreU, from_.v - arc.centreV);
    endRadius_ = std::hypot(to_.u - arc.centreU, to_.v - arc.centreV);
    turn_ = ArcSweep(arc) * (arc.clockwise ? -1 : 1);
  }

  Ext LargerRadius() const { return std::fmax(startRadius_, endRadius_); }

  // The point k/n of the way along; the end itself for k = n.
  Point3 At(long k, long n) const {
    if (k >= n) return arc_.to;
    return AtFraction(static_cast<Ext>(k) / static_cast<Ext>(n));
  }

  Point3 AtFraction(Ext f) const {
    const Ext angle = startAngle_ + turn_ * f;
    const Ext radius = startRadius_ + (endRadius_ - startRadius_) * f;
    return FromPlane(arc_.plane,
                     {arc_.centreU + radius * std::cos(angle),
                      arc_.centreV + radius * std::sin(angle), from_.w + (to_.w - from_.w) * f});
  }

 private:
  const CommonArc& arc_;
  PlanePoint from_, to_;
  Ext startAngle_ = 0, startRadius_ = 0, endRadius_ = 0, turn_ = 0;
};

// The two coordinates as the translation writes them, in hundredths.
bool WrittenAlike(const Point3& a, const Point3& b) {
  return Round(a.x * 100) == Round(b.x * 100) && Round(a.y * 100) == Round(b.y * 100);
}

// Straight moves of the other planes: each chord lies within kChordTolerance of the arc (a
// chord of angle a lies r (1 - cos(a / 2)) inside it).
Ext ChordCount(Ext sweep, Ext radius) {
  if (!(radius > kChordTolerance)) return 1;
  const Ext most = 2 * std::acos(1 - kChordTolerance / radius);
  return std::fmax(1, std::ceil(sweep / most));
}

Ext SegmentDistance(const Point3& q, const Point3& a, const Point3& b) {
  const Ext dx = b.x - a.x, dy = b.y - a.y;
  const Ext length2 = dx * dx + dy * dy;
  Ext t = length2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / length2 : 0;
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy);
}

Point3 Middle(const Point3& a, const Point3& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

// The ends of the straight moves along the cubic Bezier curve p0..p3, after p0: halved until
// both control points lie within the tolerance of the chord, so that the curve, which lies in
// the hull of its control points, does too.
void FlattenCubic(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3,
                  int halvings, std::vector<Point3>& ends) {
  if (ends.size() > static_cast<size_t>(kMostCurveMoves)) return;
  const bool flat = SegmentDistance(p1, p0, p3) <= kChordTolerance &&
                    SegmentDistance(p2, p0, p3) <= kChordTolerance;
  if (flat || halvings >= kMostHalvings) {
    ends.push_back(p3);
    return;
  }
  const Point3 a = Middle(p0, p1), b = Middle(p1, p2), c = Middle(p2, p3);
  const Point3 ab = Middle(a, b), bc = Middle(b, c);
  const Point3 middle = Middle(ab, bc);
  FlattenCubic(p0, a, ab, middle, halvings + 1, ends);
  FlattenCubic(middle, bc, c, p3, halvings + 1, ends);
}

}  // namespace

PlanePoint InPlane(ArcPlane plane, const Point3& p) {
  switch (plane) {
    case ArcPlane::XZ:
      return {p.z, p.x, p.y};
    case ArcPlane::YZ:
      return {p.y, p.z, p.x};
    case ArcPlane::XY:
      break;
  }
  return {p.x, p.y, p.z};
}

Point3 FromPlane(ArcPlane plane, const PlanePoint& p) {
  switch (plane) {
    case ArcPlane::XZ:
      return {p.v, p.w, p.u};
    case ArcPlane::YZ:
      return {p.w, p.u, p.v};
    case ArcPlane::XY:
      break;
  }
  return {p.u, p.v, p.w};
}

Ext ArcSweep(const CommonArc& arc) {
  const PlanePoint from = InPlane(arc.plane, arc.from), to = InPlane(arc.plane, arc.to);
  Ext once = 2 * kPi;
  if (!SamePoint(from, to)) {
    Ext counterClockwise = std::atan2(to.v - arc.centreV, to.u - arc.centreU) -
                           std::atan2(from.v - arc.centreV, from.u - arc.centreU);
    if (counterClockwise <= 0) counterClockwise += 2 * kPi;
    once = arc.clockwise ? 2 * kPi - counterClockwise : counterClockwise;
    if (once <= 0) once = 2 * kPi;
  }
  return once + 2 * kPi * static_cast<Ext>(arc.turns - 1);
}

ArcTurns TurnsOf(const CommonArc& arc) {
  const Ext sweep = ArcSweep(arc);
  const Ext radius = ArcPoints(arc).LargerRadius();
  ArcTurns turns;
  // An arc of more than half a turn whose end is written as its start is a whole turn here.
  const bool closed =
      sweep - 2 * kPi * static_cast<Ext>(arc.turns - 1) > kPi && WrittenAlike(arc.from, arc.to);
  turns.whole = arc.turns - 1 + (closed ? 1 : 0);
  turns.rest = closed ? 0 : sweep - 2 * kPi * static_cast<Ext>(turns.whole);
  turns.halves = turns.whole > 0 && radius > kLargestWholeTurn;
  return turns;
}

const char* TurnsNote(const CommonArc& arc) {
  const ArcTurns turns = TurnsOf(arc);
  if (turns.halves) {
    return "full turns of more than 100 mm radius written as half arcs: a turn in one block "
           "would plan more steps than the arc stepper counts";
  }
  if (turns.whole > 1 || (turns.whole == 1 && turns.rest > 0)) {
    return "arcs of several turns (P) written a block a turn";
  }
  return nullptr;
}

std::vector<ArcMove> ArcMoves(const CommonArc& arc, std::string& error) {
  std::vector<ArcMove> moves;
  const ArcPoints points(arc);
  const Ext sweep = ArcSweep(arc);
  if (arc.plane != ArcPlane::XY) {
    const Ext count = ChordCount(sweep, points.LargerRadius());
    if (!(count <= kMostCurveMoves)) {
      error = kTooManyMoves;
      return moves;
    }
    const long n = static_cast<long>(count);
    for (long k = 1; k <= n; ++k) moves.push_back({points.At(k, n), false});
    return moves;
  }
  const ArcTurns turns = TurnsOf(arc);
  const Ext count = static_cast<Ext>(turns.whole) * (turns.halves ? 2 : 1) + (turns.rest > 0);
  if (!(count <= kMostCurveMoves)) {
    error = kTooManyMoves;
    return moves;
  }
  const auto along = [&](Ext angle) { return points.AtFraction(angle / sweep); };
  for (long turn = 1; turn <= turns.whole; ++turn) {
    const Ext done = 2 * kPi * static_cast<Ext>(turn);
    if (turns.halves) moves.push_back({along(done - kPi), false});
    Point3 end = along(done);
    end.x = arc.from.x;
    end.y = arc.from.y;
    moves.push_back({end, !turns.halves});
  }
  if (turns.rest > 0) moves.push_back({arc.to, false});
  if (turns.rest == 0) moves.back().end.z = arc.to.z;
  return moves;
}

std::vector<Point3> CubicMoveEnds(const Point3& from, const Point3& c1, const Point3& c2,
                                  const Point3& to, std::string& error) {
  std::vector<Point3> ends;
  if (!Finite(from) || !Finite(c1) || !Finite(c2) || !Finite(to)) {
    error = "the spline's points are out of range";
    return ends;
  }
  FlattenCubic(from, c1, c2, to, 0, ends);
  if (ends.size() > static_cast<size_t>(kMostCurveMoves)) {
    error = kTooManyMoves;
    ends.clear();
  }
  for (Point3& end : ends) end.z = from.z;
  return ends;
}

std::vector<Point3> QuadraticMoveEnds(const Point3& from, const Point3& control, const Point3& to,
                                      std::string& error) {
  // The same curve as a cubic one: its control points two thirds of the way to the quadratic's.
  const auto twoThirds = [](const Point3& a, const Point3& b) {
    return Point3{a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3, a.z + (b.z - a.z) * 2 / 3};
  };
  return CubicMoveEnds(from, twoThirds(from, control), twoThirds(to, control), to, error);
}

bool WriteArc(TranslationWriter& writer, const CommonArc& arc, int line, std::string& error) {
  const std::vector<ArcMove> moves = ArcMoves(arc, error);
  for (const ArcMove& move : moves) {
    bool written = false;
    if (arc.plane != ArcPlane::XY) {
      written = writer.Line(move.end, line);
    } else if (move.wholeTurn) {
      written = writer.Turn(arc.clockwise, move.end.z, arc.centreU, arc.centreV, line);
    } else {
      written = writer.Arc(arc.clockwise, move.end, arc.centreU, arc.centreV, line);
    }
    if (!written) return false;
  }
  return !moves.empty();
}

bool WriteLines(TranslationWriter& writer, const std::vector<Point3>& ends, int line) {
  for (const Point3& end : ends) {
    if (!writer.Line(end, line)) return false;
  }
  return !ends.empty();
}

}  // namespace rodida
