// Many passes of one octant of the midpoint circle walk at once, in closed form.
//
// In an octant one distance of the ideal point (along) changes by one in every pass and the
// other (across) by one where the decision says so. The decision is a quadratic function of
// the two distances, as the walk would have left them before its last across step; so as long
// as the octant is steep enough that across changes at most once a pass, the distances after
// k passes are where that function changes sign, found with one square root and corrected in
// integers. The jump checks every assumption exactly and declines where one does not hold; the
// walk then makes the passes one by one.
#pragma once

#include <cstdint>

namespace rodida {

// Where the ideal point is after a jump, and how far the probe went across.
struct OctantJump {
  int64_t passes = 0;  // 0: no jump
  int32_t along = 0;
  int32_t across = 0;
  int32_t decision = 0;
  int64_t acrossSteps = 0;
};

// First octants: a pass makes the probe step by the decision of the pass before (across when
// it was not negative), then decides: along grows by one, across shrinks by one where the new
// decision is not negative. The longest jump of at most `most` passes whose probe steps across
// at most `mostAcross` times.
OctantJump JumpFirstOctant(int32_t along, int32_t across, int32_t decision, int64_t most,
                           int64_t mostAcross);

// Second octants: a pass decides, then steps by that decision: along shrinks by one, across
// grows by one where the new decision is not negative.
OctantJump JumpSecondOctant(int32_t along, int32_t across, int32_t decision, int64_t most,
                            int64_t mostAcross);

}  // namespace rodida
