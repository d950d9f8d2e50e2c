/*
 * Clamps progress to [0, 1] and shapes it with one formula per curve, keeping no state between
 * calls; the bounce has its own function because it joins four parabolas.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Recentres the arc on its lowest point: it dips to 0.75 at t = 1.5 / 2.75 and is back at 1 at
    // t = 2 / 2.75, where the next arc begins.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: {
      // At t = 1 the formula gives about 1.0005, so the ends are returned exactly.
      if (t <= 0 || t >= 1) return t;
      constexpr float c4 = 2 * kPi / 3;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
  }
  return t;
}

}  // namespace eng
