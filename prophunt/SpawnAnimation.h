#pragma once
// The grow-in of a new disguise: from startSize, every 0.01 s the uniform scale grows by an
// equal step, ending exactly at finalSize after Duration seconds, then OnAnimationEnd runs.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SpawnAnimation : public eng::Component {
 public:
  float Duration = 0.25f;
  eng::Vec3 startSize{0.1f};
  eng::Vec3 finalSize{1.f};
  std::vector<std::function<void()>> OnAnimationEnd;

  void StartSpawnAnimation();
  void StartSpawnAnimation(float duration, eng::Vec3 start, eng::Vec3 final);
  bool IsRunning() const { return running_.IsValid(); }

 private:
  eng::Routine IEGrow(float duration, eng::Vec3 start, eng::Vec3 final);
  eng::RoutineHandle running_;
};
