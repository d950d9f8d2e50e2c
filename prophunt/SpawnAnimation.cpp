/*
 * Grows an object's local scale in a coroutine; a new start first stops the one in progress, so
 * two never write the scale together.
 */
#include "prophunt/SpawnAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

void SpawnAnimation::StartSpawnAnimation() { StartSpawnAnimation(Duration, startSize, finalSize); }

void SpawnAnimation::StartSpawnAnimation(float duration, eng::Vec3 start, eng::Vec3 final) {
  if (running_.IsValid()) StopCoroutine(running_);
  running_ = StartCoroutine(IEGrow(duration, start, final));
}

eng::Routine SpawnAnimation::IEGrow(float duration, eng::Vec3 start, eng::Vec3 final) {
  transform().SetLocalScale(start);
  // Whole 0.01-s steps; the last step lands on the final size, never past it.
  const int steps = std::max(1, int(std::lround(duration * 100.f)));
  // The default 0.25 s gives 25 steps; at step 5, k is 0.2 and a scale going from 0.1 to 1 stands
  // at 0.28.
  for (int i = 1; i <= steps; ++i) {
    co_await eng::WaitSeconds{0.01f};
    float k = float(i) / float(steps);
    transform().SetLocalScale(start + (final - start) * k);
  }
  // Cleared before the callbacks, so IsRunning is already false when they run.
  running_ = {};
  for (auto& fn : OnAnimationEnd) fn();
}
