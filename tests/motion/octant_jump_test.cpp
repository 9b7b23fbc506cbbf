// The octant jumps against the walk's passes made one by one: from every point of an octant
// (or many, for large radii), a jump of at most k passes must land exactly where k' passes of
// the walk do, k' being the passes it reports, with the probe's steps across counted.
#include "motion/octant_jump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric.h"

namespace rodida {
namespace {

// The ideal point of a quadrant walk that starts on the X axis, in its own frame, and the
// flags of the probe's step: true where the step goes across too.
struct Pass {
  int32_t x, y, decision;
  bool across;
};

int32_t NextV(int32_t decision, int32_t x, int32_t y) {
  const int64_t d = decision;
  return Wrap32(d + (d < 0 ? 4 * int64_t{y} + 6 : 4 * (int64_t{y} - x) + 10));
}

int32_t NextU(int32_t decision, int32_t x, int32_t y) {
  const int64_t d = decision;
  return Wrap32(d + (d < 0 ? 4 * int64_t{x} + 6 : 4 * (int64_t{x} - y) + 10));
}

// The points between the passes of the first octant (Y along, X across), each with the step
// the next pass makes, then those of the second (X along, Y across), each with the step the
// pass before made.
void WalkOctants(int32_t radius, std::vector<Pass>& first, std::vector<Pass>& second) {
  int32_t x = radius;
  int32_t y = 0;
  int32_t d = Wrap32(3 - 2 * int64_t{radius});
  bool across = false;
  do {
    first.push_back({x, y, d, across});
    d = NextV(d, x, y);
    y = Add32(y, 1);
    across = d >= 0;
    x = Sub32(x, across ? 1 : 0);
  } while (y <= x);
  first.push_back({x, y, d, across});
  d = Wrap32(2 * (int64_t{radius} + 2 * int64_t{y} - 2 * int64_t{x}) + 7);
  y = Add32(y, 1);
  second.push_back({x, y, d, false});
  do {
    x = Sub32(x, 1);
    d = NextU(d, x, y);
    across = d >= 0;
    y = Add32(y, across ? 1 : 0);
    second.push_back({x, y, d, across});
  } while (x >= 0);
}

// The probe's steps across before each point: the first octant's pass steps by the step
// decided before it (`stepFirst`), the second's by its own.
std::vector<int64_t> AcrossBefore(const std::vector<Pass>& passes, bool stepFirst) {
  std::vector<int64_t> before(passes.size(), 0);
  for (size_t i = 1; i < passes.size(); ++i) {
    before[i] = before[i - 1] + (stepFirst ? passes[i - 1].across : passes[i].across);
  }
  return before;
}

// The first mismatch of a jump from passes[from] of at most `most` passes, or the empty text.
std::string CheckJump(const std::vector<Pass>& passes, const std::vector<int64_t>& acrossBefore,
                      size_t from, int64_t most, int64_t mostAcross, bool stepFirst,
                      int64_t& jumped) {
  const Pass& p = passes[from];
  const OctantJump jump = stepFirst ? JumpFirstOctant(p.y, p.x, p.decision, most, mostAcross)
                                    : JumpSecondOctant(p.x, p.y, p.decision, most, mostAcross);
  jumped = jump.passes;
  if (jump.passes == 0) return "";
  std::ostringstream out;
  out << "from pass " << from << " (" << p.x << "," << p.y << " decision " << p.decision
      << "), at most " << most << " passes, " << mostAcross << " across: ";
  if (jump.passes > most || from + static_cast<size_t>(jump.passes) >= passes.size()) {
    out << jump.passes << " passes";
    return out.str();
  }
  const size_t to = from + static_cast<size_t>(jump.passes);
  const int64_t across = acrossBefore[to] - acrossBefore[from];
  const Pass& q = passes[to];
  const int32_t along = stepFirst ? q.y : q.x;
  const int32_t acrossAt = stepFirst ? q.x : q.y;
  if (jump.along != along || jump.across != acrossAt || jump.decision != q.decision ||
      jump.acrossSteps != across || across > mostAcross) {
    out << "after " << jump.passes << " passes " << jump.along << "," << jump.across << " decision "
        << jump.decision << ", " << jump.acrossSteps << " across; the walk " << along << ","
        << acrossAt << " decision " << q.decision << ", " << across << " across";
    return out.str();
  }
  return "";
}

// Checks jumps from the points at `step` intervals; returns how many passes they made.
int64_t CheckOctant(int32_t radius, const std::vector<Pass>& passes, bool stepFirst, size_t step) {
  int64_t total = 0;
  const std::vector<int64_t> acrossBefore = AcrossBefore(passes, stepFirst);
  const size_t begin = stepFirst ? 0 : 1;
  for (size_t from = begin; from + 1 < passes.size(); from += step) {
    for (int64_t most : {int64_t{1}, int64_t{2}, int64_t{5}, int64_t{40}, int64_t{1} << 40}) {
      for (int64_t mostAcross : {int64_t{0}, int64_t{3}, int64_t{1} << 40}) {
        int64_t jumped = 0;
        const std::string mismatch =
            CheckJump(passes, acrossBefore, from, most, mostAcross, stepFirst, jumped);
        EXPECT_EQ(mismatch, "") << "radius " << radius << ", octant "
                                << (stepFirst ? "first" : "second");
        if (!mismatch.empty()) return total;
        total += jumped;
      }
    }
  }
  return total;
}

TEST(OctantJump, LandsWhereThePassesDo) {
  std::vector<int32_t> radii;
  for (int32_t r = -3; r <= 120; ++r) radii.push_back(r);
  for (int32_t r : {150, 255, 256, 300, 1000, 4099, 65535, 65536, 100000, 400000, 3000017,
                    (1 << 22) - 1, 1 << 22}) {
    radii.push_back(r);
  }
  for (int32_t r : radii) {
    std::vector<Pass> first;
    std::vector<Pass> second;
    WalkOctants(r, first, second);
    const size_t step = first.size() > 2000 ? first.size() / 500 : 1;
    CheckOctant(r, first, true, step);
    CheckOctant(r, second, false, step);
  }
}

// The jump is taken wherever the octant is steep enough, not only where it is safe to decline,
// and goes as far as its limits allow.
TEST(OctantJump, JumpsMostOfALargeOctant) {
  std::vector<Pass> first;
  std::vector<Pass> second;
  WalkOctants(100000, first, second);
  const int64_t all = int64_t{1} << 40;
  const OctantJump a = JumpFirstOctant(first[0].y, first[0].x, first[0].decision, all, all);
  EXPECT_GT(a.passes, static_cast<int64_t>(first.size()) - 10);
  const OctantJump b = JumpSecondOctant(second[1].x, second[1].y, second[1].decision, all, all);
  EXPECT_GT(b.passes, static_cast<int64_t>(second.size()) - 10);
  // With steps across limited, as far as they allow: the pass after the jump steps across
  // once more than allowed.
  for (bool stepFirst : {true, false}) {
    const std::vector<Pass>& passes = stepFirst ? first : second;
    const std::vector<int64_t> acrossBefore = AcrossBefore(passes, stepFirst);
    const size_t from = stepFirst ? 0 : 1;
    const Pass& p = passes[from];
    for (int64_t mostAcross : {int64_t{1}, int64_t{100}, int64_t{5000}}) {
      const OctantJump jump = stepFirst ? JumpFirstOctant(p.y, p.x, p.decision, all, mostAcross)
                                        : JumpSecondOctant(p.x, p.y, p.decision, all, mostAcross);
      const size_t next = from + static_cast<size_t>(jump.passes) + 1;
      ASSERT_LT(next, passes.size());
      EXPECT_GT(acrossBefore[next] - acrossBefore[from], mostAcross)
          << (stepFirst ? "first" : "second") << " octant, at most " << mostAcross << " across";
    }
  }
}

// Decisions that no walk makes, far outside the range, and negative distances are declined.
TEST(OctantJump, DeclinesWhatNoWalkReaches) {
  EXPECT_EQ(JumpFirstOctant(10, 1000, INT32_MAX, 100, 100).passes, 0);
  EXPECT_EQ(JumpFirstOctant(-5, 1000, -3, 100, 100).passes, 0);
  EXPECT_EQ(JumpFirstOctant(0, INT32_MAX, -3, 100, 100).passes, 0);
  EXPECT_EQ(JumpSecondOctant(1000, 10, INT32_MIN, 100, 100).passes, 0);
  EXPECT_EQ(JumpSecondOctant(0, 1000, -3, 100, 100).passes, 0);
  EXPECT_EQ(JumpSecondOctant(INT32_MAX, INT32_MAX, 0, 100, 100).passes, 0);
}

}  // namespace
}  // namespace rodida
