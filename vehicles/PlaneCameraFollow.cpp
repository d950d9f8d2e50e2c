/*
 * Places a camera behind its target from the target's current pose, without smoothing. The work is
 * in LateUpdate so that it follows movement made in the same frame's Update.
 */
#include "vehicles/PlaneCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void PlaneCameraFollow::Awake() {
  if (!_camera) _camera = GetComponent<eng::Camera>();
  if (!_camera) eng::Log::Error(gameObject()->Name() + " not found virtual camera component");
}

void PlaneCameraFollow::LateUpdate() {
  eng::GameObject* t = target.Get();
  if (!t) return;
  const eng::Transform& plane = t->transform();
  // The 1.5 lift is along world up, while height follows the plane's own up and so tilts with it.
  const eng::Vec3 at = plane.Position() + eng::Vec3(0, 1.5f, 0);
  transform().SetPosition(at - plane.Forward() * distance + plane.Up() * height);
  const eng::Quat look = eng::LookRotation(at + plane.Forward() * 10.f - transform().Position(), plane.Up());
  // Multiplied on the right, so the roll is about the camera's own view axis.
  transform().SetRotation(look * eng::QuatFromEuler({0, 0, dutch}));
}
