/*
 * Eases a camera towards a place behind and above its target, then aims it at the target.
 */
#include "core/camera/FollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

eng::Vec3 FollowCamera::Place(const eng::Transform& t) const {
  return t.Position() - t.Forward() * distance + eng::Vec3(0, height, 0);
}

void FollowCamera::SetTarget(eng::GameObject* t) {
  target = t;
  if (!t) return;
  transform().SetPosition(Place(t->transform()));
  transform().LookAt(t->transform().Position());
}

void FollowCamera::LateUpdate() {
  eng::GameObject* t = target.Get();
  if (!t) return;
  // Exponential smoothing keeps the chase alike at different frame rates: with speed 8 and a 1/60
  // s frame, k is about 0.125.
  float k = 1.f - std::exp(-followSpeed * eng::Time::DeltaTime());
  eng::Vec3 p = transform().Position();
  transform().SetPosition(p + (Place(t->transform()) - p) * k);
  transform().LookAt(t->transform().Position());
}
