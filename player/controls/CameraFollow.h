#pragma once
// A camera that follows a target from behind and above after each frame's updates (a fired
// rocket, a vehicle): it closes on its place by clamp01(followSpeed × dt) of the way and turns
// to look at the target by lookSpeed × dt of the way.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CameraFollow : public eng::Component {
 public:
  float distance = 5;
  float height = 2;
  float followSpeed = 5;
  float lookSpeed = 5;
  eng::Handle<eng::GameObject> target;

  void RegisterTarget(eng::GameObject* t) { target = t; }
  void RemoveTarget() { target = {}; }
  /// Moves and turns toward the target; nothing without one.
  void LateUpdate() override;
};
