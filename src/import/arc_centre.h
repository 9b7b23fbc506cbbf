// Arc centres of the common dialect: given by a radius R or by offsets (I, J, K) from the start,
// in any of its three planes.
#pragma once

#include <optional>
#include <string>

#include "import/curve_moves.h"

namespace rodida {

// The centre (cx, cy) of the arc from `from` to `to` of radius r in the XY plane: a positive r
// gives the shorter arc, a negative r the longer one. An error text when the radius cannot
// span the chord (within the common dialect's tolerance), else the empty text.
std::string RadiusCentre(Ext r, bool clockwise, const Point3& from, const Point3& to, Ext& cx,
                         Ext& cy);

// What an arc's block says of its centre, in millimetres: the offsets along the plane's first
// and second axis (K and I in XZ, J and K in YZ, I and J in XY), or the radius R.
struct CentreWords {
  std::optional<Ext> first, second, radius;
  bool absolute = false;  // G90.1: the offsets are the centre's coordinates
};

// The letters of the plane's offsets, in the order of the alphabet ("I, J" in XY).
const char* OffsetLetters(ArcPlane plane);

// Sets the centre of `arc` (its plane, ends and direction set) from the words. An error text
// when they give none, or one that the arc's end does not lie on; else the empty text.
std::string SetArcCentre(const CentreWords& words, CommonArc& arc);

}  // namespace rodida
