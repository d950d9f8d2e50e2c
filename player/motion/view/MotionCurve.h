#pragma once
// A curve of 3-vectors over one input (time, lean, shot count): keys joined by straight lines,
// held flat before the first and after the last key. An empty curve reads zero.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

struct MotionKey {
  float time = 0;
  eng::Vec3 value{0};
};

struct MotionCurve {
  /// Keys in increasing time.
  std::vector<MotionKey> keys;

  eng::Vec3 Evaluate(float t) const;
  int KeyCount() const { return int(keys.size()); }
};

/// The two curves a view motion reads: an offset of the location and one of the Euler angles.
struct MotionCurvePair {
  MotionCurve location, rotation;
  int KeyCount() const { return std::max(location.KeyCount(), rotation.KeyCount()); }
};
