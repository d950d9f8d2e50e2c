/*
 * Eases an object's yaw towards that of a target, by a share of the remaining angle per frame.
 */
#include "vehicles/AutoRotateRelated.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AutoRotateRelated::Update() {
  eng::GameObject* target = relatedTarget.Get();
  if (!target) return;
  float yaw = target->transform().EulerAngles().y;
  // Brings yaw into -180 to 180, so 270 becomes -90.
  if (yaw > 180) yaw -= 360;
  const eng::Vec3 own = transform().EulerAngles();
  const eng::Quat goal = eng::QuatFromEuler({own.x, yaw, own.z});
  // At speed 5 a 0.02 s frame covers a tenth of the way; the clamp prevents overshoot on long
  // frames.
  const float t = eng::Clamp01(rotationSpeed * eng::Time::DeltaTime());
  transform().SetRotation(glm::slerp(transform().Rotation(), goal, t));
  const eng::Vec3 local = transform().LocalEulerAngles();
  transform().SetLocalEulerAngles({0, local.y, 0});
}
