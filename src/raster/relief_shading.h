// The relief as a picture: every cut cell coloured by its depth (a ramp from light yellow at the
// shallowest cut through orange and red to dark indigo at the deepest), the uncut stock a
// neutral light grey, and the whole hill-shaded by a light from the top left, so that walls
// facing it are lit, walls facing away are in shadow and floors read as flat.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/relief.h"

namespace rodida {

// The stock where nothing is cut, 0xFFRRGGBB.
constexpr uint32_t kUncutColor = 0xFFD6D6D0;

// The ramp's colour (0xFFRRGGBB, unshaded) of a cut at `depth` in a relief whose deepest cut is
// `deepest` (both Z units, <= 0): the deepest cut at the ramp's dark end, a cut near Z 0 at its
// light end; kUncutColor at depth 0. A window draws its legend with it.
uint32_t DepthColor(int32_t depth, int32_t deepest);

// The shaded relief: width x height pixels 0xFFRRGGBB, row by row from the top (empty when
// none is kept).
std::vector<uint32_t> ShadeRelief(const DepthView& relief);

}  // namespace rodida
