/*
 * Eases the camera toward its place behind the target, then aims it from the position it has just
 * reached.
 */
#include "player/controls/CameraFollow.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraFollow::LateUpdate() {
  eng::GameObject* t = target.Get();
  if (!t) return;
  const float dt = eng::Time::DeltaTime();
  const eng::Transform& tt = t->transform();
  eng::Transform& me = transform();
  eng::Vec3 place = tt.Position() - tt.Forward() * distance + eng::kUp * height;
  // With followSpeed 5 and dt 0.02 it covers 0.1 of the gap; the clamp keeps a long frame from
  // overshooting.
  me.SetPosition(me.Position() + (place - me.Position()) * eng::Clamp01(followSpeed * dt));
  eng::Vec3 dir = tt.Position() - me.Position();
  if (glm::length(dir) < 1e-5f) return;
  eng::Quat look = eng::LookRotation(glm::normalize(dir));
  me.SetRotation(glm::slerp(me.Rotation(), look, eng::Clamp01(lookSpeed * dt)));
}
