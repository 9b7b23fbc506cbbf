// How this program's stepper plans a written arc, and where an arc must be cut so that the plan
// fits it.
//
// The stepper plans an arc's steps from the difference of its start and end angles, each taken
// in -180 to 180 degrees, and holds back its end test for a quarter of that plan. An arc that
// passes the point left of its centre (angle 180) has a difference of 360 degrees less its
// sweep: for an arc of less than about 72 degrees the end test begins only after the walk has
// passed the end, and the walk goes round once more to meet it. Such an arc is written in two
// parts, each planned right: a counter-clockwise one cut at that point, a clockwise one joined
// by a straight move of two hundredths across it.
#pragma once

#include <cstdint>
#include <optional>

namespace rodida {

// A point in hundredths of a millimetre, as the translation writes it.
struct UnitPoint {
  int64_t x = 0, y = 0;
};

struct WrittenArc {
  UnitPoint start, centre, end;
  bool clockwise = false;
};

// Where the part before the point left of the centre ends and the part after it begins (the
// point itself for a counter-clockwise arc, a hundredth either side of it for a clockwise one).
struct LeftCrossing {
  UnitPoint before, after;
};

// Where the arc is cut, when the stepper would walk it a turn too far; none when it walks it
// as it is.
std::optional<LeftCrossing> CrossingToCut(const WrittenArc& arc);

// How far along the arc (0 at its start, 1 at its end) the point of its circle nearest `p` lies.
double FractionAlong(const WrittenArc& arc, const UnitPoint& p);

}  // namespace rodida
