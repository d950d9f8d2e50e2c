#pragma once
// A camera that chases a target object from behind and above (the rocket-follow camera).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FollowCamera : public eng::Component {
 public:
  eng::Handle<eng::GameObject> target;
  /// Metres behind and above the target.
  float distance = 6.f;
  float height = 2.f;
  /// How quickly the camera closes on its place (per second; larger is stiffer).
  float followSpeed = 8.f;

  /// Gives the camera a target and jumps to its place behind it.
  void SetTarget(eng::GameObject* t);
  /// Moves towards the place behind the target and looks at it; nothing without a target.
  void LateUpdate() override;

 private:
  eng::Vec3 Place(const eng::Transform& t) const;
};
