/*
 * Interpolates between the two keys around the input; the search relies on keys being in
 * increasing time.
 */
#include "player/motion/view/MotionCurve.h"

eng::Vec3 MotionCurve::Evaluate(float t) const {
  if (keys.empty()) return eng::Vec3(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const MotionKey& b = keys[i];
    if (t > b.time) continue;
    const MotionKey& a = keys[i - 1];
    float span = b.time - a.time;
    // Halfway between y -0.03 and -0.01, f is 0.5 and the result is -0.02. The span test prevents
    // a division by zero.
    float f = span > 0 ? (t - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * f;
  }
  return keys.back().value;
}
