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

// The largest integer t with q(t) = p2 t² + p1 t + p0 < 0 (p2 > 0), settled from the root;
// nothing where q has no negative values or the root is too far off.
bool LastNegative(int64_t p2, int64_t p1, int64_t p0, int64_t& t) {
  const auto q = [&](int64_t x) { return (p2 * x + p1) * x + p0; };
  const double disc = static_cast<double>(p1) * static_cast<double>(p1) -
                      4.0 * static_cast<double>(p2) * static_cast<double>(p0);
  if (!(disc > 0)) return false;
  const double root =
      (-static_cast<double>(p1) + std::sqrt(disc)) / (2.0 * static_cast<double>(p2));
  if (!(root > -kLargest && root < 2 * kLargest)) return false;
  t = static_cast<int64_t>(std::ceil(root)) - 1;
  for (int i = 0; q(t + 1) < 0; ++i) {
    if (i == kSettle) return false;
    ++t;
  }
  for (int i = 0; q(t) >= 0; ++i) {
    if (i == kSettle) return false;
    --t;
  }
  return true;
}

// The jump of LongestFit, tried first at `guess` (the bounds solved in closed form): taken
// where one more pass does not fit and it does, searched otherwise. `fits` is asked about the
// guess last, so that what it leaves behind is the guess's.
template <typename Fits>
int64_t LongestFitFrom(int64_t guess, int64_t most, const Fits& fits) {
  const int64_t bound = std::min(most, kLargest);
  guess = std::min(guess, bound);
  if (guess >= 1 && (guess == bound || !fits(guess + 1)) && fits(guess)) return guess;
  return LongestFit(most, fits);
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
  // With t = a0 + k - 1: b >= t + 4 holds while F(t + 4, t) = 4t² + 14t + 8 + c < 0, and at
  // most mostAcross steps across while F(b0 - mostAcross, t) < 0.
  int64_t last = 0;
  int64_t guess = LastNegative(4, 14, 8 + f.c, last) ? last - a0 + 1 : 0;
  const int64_t fewest = b0 - mostAcross;
  if (fewest > 2) {
    guess = LastNegative(2, 4, 2 * fewest * fewest - 6 * fewest + f.c, last)
                ? std::min(guess, last - a0 + 1)
                : 0;
  }
  const int64_t passes = LongestFitFrom(guess, most, fits);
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
  // With s = a0 - k >= 1: at most mostAcross steps across while the across distance at s stays
  // at most across + mostAcross, that is while G(s, across + mostAcross) < 0, or
  // 2s² + 4s + 2B² - 2B - c > 0 with B = across + mostAcross.
  int64_t guess = a0 - 1;
  const int64_t acrossAtMost = int64_t{across} + std::min(mostAcross, kLargest);
  int64_t last = 0;
  if (mostAcross < kLargest &&
      LastNegative(2, 4, 2 * acrossAtMost * acrossAtMost - 2 * acrossAtMost - g.c - 1, last)) {
    guess = std::min(guess, a0 - (last + 1));
  }
  const int64_t passes = LongestFitFrom(guess, most, fits);
  if (passes == 0) return {};
  const int64_t a = a0 - passes;
  return {passes, static_cast<int32_t>(a), static_cast<int32_t>(acrossAfter),
          static_cast<int32_t>(g.Decision(a, b)), acrossAfter - across};
}

}  // namespace rodida
