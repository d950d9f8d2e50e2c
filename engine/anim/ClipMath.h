#pragma once
// Small shaping curves shared by the procedural clips (internal to engine/anim).
#include <cmath>

#include "engine/core/Math.h"

namespace eng::clip {

inline constexpr float kTau = 6.28318530718f;

/// One full sine cycle over t in [0, 1], shifted by `phase` cycles.
inline float Wave(float t, float phase = 0) { return std::sin(kTau * (t + phase)); }
/// 0 → 1 with zero slope at both ends.
inline float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}
/// The 0..1 progress of t through the window [a, b], smoothed.
inline float Window(float t, float a, float b) { return Smooth((t - a) / (b - a)); }
/// Rises over [a, m] and falls back over [m, b]: a bump that is 1 at m and 0 outside [a, b].
inline float Bump(float t, float a, float m, float b) {
  if (t <= a || t >= b) return 0;
  return t < m ? Smooth((t - a) / (m - a)) : 1 - Smooth((t - m) / (b - m));
}
/// A quick kick that decays: 0 at t = 0, peak near `rise`, back near 0 at t = 1.
inline float Kick(float t, float rise = 0.12f) {
  if (t <= 0) return 0;
  if (t < rise) return Smooth(t / rise);
  const float u = Clamp01((t - rise) / (1 - rise));
  const float floor = std::exp(-5.f);
  return (std::exp(-5.f * u) - floor) / (1 - floor);
}

}  // namespace eng::clip
