#include "core/util/RoundToInt.h"

#include <cfenv>
#include <cmath>
#include <limits>

int RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  // nearbyint honours the rounding mode; the default mode (to nearest, ties to even) is
  // what the game wants, and nothing in the game changes it. Checked to be safe.
  double r;
  if (std::fegetround() == FE_TONEAREST) {
    r = std::nearbyint(x);
  } else {
    r = std::floor(x);
    double frac = x - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  }
  constexpr double lo = double(std::numeric_limits<int>::min());
  constexpr double hi = double(std::numeric_limits<int>::max());
  if (r <= lo) return std::numeric_limits<int>::min();
  if (r >= hi) return std::numeric_limits<int>::max();
  return int(r);
}
