#pragma once
// The crowbar's swing: every collider of the target layers in a box in front of the attack
// origin passes the swing's damage to the nearest target on it or above it (a target with
// several colliders in the box is hit once per collider), and the model swings out and back.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Crowbar : public eng::Component {
 public:
  /// Size of the hit box, which starts at the attack origin and reaches boxSize.z forward.
  eng::Vec3 boxSize{2, 2, 2};
  int damage = 10;
  uint32_t targetLayer = 0xFFFFFFFFu;
  /// Where the swing starts (the camera); this object when empty.
  eng::Handle<eng::GameObject> attackOrigin;
  /// The model swung; nothing moves when empty.
  eng::Handle<eng::GameObject> crowBarVisual;
  /// Local Euler angles of the model at rest, at the wind-up and at the end of the swing.
  eng::Vec3 defaultRotation{0}, firstRotation{-20, 0, 0}, targetRotation{60, 0, 0};
  /// Seconds of each swing phase (the wind-up takes half).
  float duration = 0.1f;

  /// One swing: damage now, the model's motion over the next 2.5 × duration.
  /// Returns the number of colliders hit.
  int Attack();

 private:
  eng::Routine IESwing();
  eng::RoutineHandle swing_;
  bool swinging_ = false;
};
