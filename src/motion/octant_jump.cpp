#include "motion/octant_jump.h"

#include <algorithm>
#include <cmath>

namespace rodida {

namespace {

// Distances beyond this are not jumped (no walked radius comes near it): every product below
// then stays far inside 64 bits and every square root estimate within a unit.
constexpr int64_t kLargest = int64_t{1} << 24;

// The most corrections an estimate may need; more means the closed form does not hold here.
constexpr int kSettle = 4;

// First octants. With a the along distance and b the across distance before the probe's
// pending across step (across + 1 where the decision is not negative), the decision is
// F(b, a) = 2b² − 6b + 2a² + 4a + c, and after the pass at a the walk's b is the largest b
// with F(b, a) < 0, as long as that drops by at most one a pass (b >= a + 4).
struct FirstOctant {
  int64_t c;

  int64_t Decision(int64_t b, int64_t a) const { return 2 * b * b - 6 * b + 2 * a * a + 4 * a + c; }

  // The largest b with F(b, a) < 0, where F grows with b (from b = 2 on).
  bool LastBelow(int64_t a, int64_t& b) const {
    const double disc = 36.0 - 8.0 * static_cast<double>(2 * a * a + 4 * a + c);
    if (!(disc >= 0)) return false;
    b = static_cast<int64_t>((6.0 + std::sqrt(disc)) / 4.0);
    for (int i = 0; Decision(b + 1, a) < 0; ++i) {
      if (i == kSettle) return false;
      ++b;
    }
    for (int i = 0; Decision(b, a) >= 0; ++i) {
      if (i == kSettle) return false;
      --b;
    }
    return b >= 2;
  }
};

// Second octants. With a the along distance and b the across distance before the probe's
// last across step (across − 1 where the decision is not negative), the decision is
// G(a, b) = −2a² − 4a − 2b² + 2b + c, and after the pass from a the walk's b is the smallest
// b with G(a, b) < 0, as long as that grows by at most one a pass (b > a).
struct SecondOctant {
  int64_t c;

  int64_t Decision(int64_t a, int64_t b) const {
    return -2 * a * a - 4 * a - 2 * b * b + 2 * b + c;
  }

  // The smallest b >= 1 with G(a, b) < 0, where G falls with b (from b = 1 on).
  bool FirstBelow(int64_t a, int64_t& b) const {
    const double disc = 4.0 + 8.0 * static_cast<double>(-2 * a * a - 4 * a + c);
    if (!(disc >= 0)) return false;
    b = static_cast<int64_t>((2.0 + std::sqrt(disc)) / 4.0) + 1;
    for (int i = 0; b > 1 && Decision(a, b - 1) < 0; ++i) {
      if (i == kSettle) return false;
      --b;
    }
    for (int i = 0; Decision(a, b) >= 0; ++i) {
      if (i == kSettle) return false;
      ++b;
    }
    return true;
  }
};

// The largest k in [1, most] for which fits(k) holds, fits being monotone (0: none). Only
// values that fit are ever returned, so a jump is exact even where the search misjudges.
template <typename Fits>
int64_t LongestFit(int64_t most, const Fits& fits) {
  int64_t low = 0;
  int64_t high = std::min(most, kLargest);
  while (low < high) {
    const int64_t mid = low + (high - low + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low > 0 && fits(low) ? low : 0;
}

}  // namespace

OctantJump JumpFirstOctant(int32_t along, int32_t across, int32_t decision, int64_t most,
                           int64_t mostAcross) {
  const int64_t a0 = along;
  const int64_t b0 = int64_t{across} + (decision >= 0 ? 1 : 0);
  if (a0 < 0 || a0 > kLargest || b0 < 2 || b0 > kLargest) return {};
  const FirstOctant f{decision - (2 * b0 * b0 - 6 * b0 + 2 * a0 * a0 + 4 * a0)};
  int64_t first = 0;
  if (!f.LastBelow(a0, first) || (b0 != first && b0 != first + 1)) return {};
  int64_t b = b0;
  const auto fits = [&](int64_t k) {
    return f.LastBelow(a0 + k - 1, b) && b >= a0 + k + 3 && b0 - b <= mostAcross;
  };
  const int64_t passes = LongestFit(most, fits);
  if (passes == 0) return {};
  const int64_t a = a0 + passes;
  const int64_t d = f.Decision(b, a);
  return {passes, static_cast<int32_t>(a), static_cast<int32_t>(b - (d >= 0 ? 1 : 0)),
          static_cast<int32_t>(d), b0 - b};
}

OctantJump JumpSecondOctant(int32_t along, int32_t across, int32_t decision, int64_t most,
                            int64_t mostAcross) {
  const int64_t a0 = along;
  const int64_t b0 = int64_t{across} - (decision >= 0 ? 1 : 0);
  if (a0 < 1 || a0 > kLargest || b0 < 1 || b0 > kLargest) return {};
  const SecondOctant g{decision - (-2 * a0 * a0 - 4 * a0 - 2 * b0 * b0 + 2 * b0)};
  int64_t first = 0;
  if (!g.FirstBelow(a0, first) || (b0 != first - 1 && b0 != first) || first <= a0) return {};
  int64_t b = b0;
  int64_t acrossAfter = across;
  const auto fits = [&](int64_t k) {
    if (a0 - k < 1 || !g.FirstBelow(a0 - k + 1, b)) return false;
    acrossAfter = b + (g.Decision(a0 - k, b) >= 0 ? 1 : 0);
    return acrossAfter - across <= mostAcross;
  };
  const int64_t passes = LongestFit(most, fits);
  if (passes == 0) return {};
  const int64_t a = a0 - passes;
  return {passes, static_cast<int32_t>(a), static_cast<int32_t>(acrossAfter),
          static_cast<int32_t>(g.Decision(a, b)), acrossAfter - across};
}

}  // namespace rodida
