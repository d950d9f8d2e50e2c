#pragma once
// A scene's animators, evaluated once per frame in the systems' update (after every
// behaviour's Update, before LateUpdate), in the order they were enabled. Animators add and
// remove themselves as they are enabled and disabled.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class Animator;

class AnimatorSystem : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene& scene) : scene_(scene) {}

  /// Registers an animator (idempotent); one enabled during the update is first evaluated the
  /// next frame.
  void Add(Animator* a);
  void Remove(Animator* a);
  /// Animators currently registered.
  size_t Count() const;

  /// Evaluates every registered animator by the frame time (scaled, or unscaled per animator).
  void OnUpdate() override;

 private:
  Scene& scene_;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace eng
