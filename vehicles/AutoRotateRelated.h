#pragma once
// A part that turns after another placement's heading (a turret after the drive camera): each
// frame it eases towards the target's yaw and keeps only its own local yaw.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AutoRotateRelated : public eng::Component {
 public:
  eng::Handle<eng::GameObject> relatedTarget;
  float rotationSpeed = 5;
  void Update() override;
};
