#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the fraction of the way from the
// start value to the end value. Every curve gives 0 at t = 0 and 1 at t = 1; OutBack and
// OutElastic overshoot past 1 on the way.
#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutCubic,
  InOutSine,
  OutBack,     ///< overshoots by about 10 % and settles back
  OutBounce,   ///< bounces against the end value like a dropped ball
  OutElastic,  ///< springs past the end value and rings down
};

/// The eased fraction for progress t (t outside [0, 1] is clamped).
float EaseValue(Ease ease, float t);

}  // namespace eng
