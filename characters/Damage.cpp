#include "characters/Damage.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace Damage {

int FromFloat(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = double(std::numeric_limits<int>::max());
  constexpr double kMin = double(std::numeric_limits<int>::min());
  if (value >= kMax) return std::numeric_limits<int>::max();
  if (value <= kMin) return std::numeric_limits<int>::min();
  // nearbyint follows the rounding mode; the default mode is round-half-to-even, but a library
  // may have changed it, so set it for this call and put it back.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  double r = std::nearbyint(value);
  std::fesetround(saved);
  return int(r);
}

}  // namespace Damage
