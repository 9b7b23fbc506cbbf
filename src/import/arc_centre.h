// Arc centres of the common dialect given by a radius.
#pragma once

#include <string>

#include "import/translation_writer.h"

namespace rodida {

// The centre (cx, cy) of the arc from `from` to `to` of radius r in the XY plane: a positive r
// gives the shorter arc, a negative r the longer one. An error text when the radius cannot
// span the chord (within the common dialect's tolerance), else the empty text.
std::string RadiusCentre(Ext r, bool clockwise, const Point3& from, const Point3& to, Ext& cx,
                         Ext& cy);

}  // namespace rodida
