/*
 * Splits the orbit over three nested transforms: the rig carries position and yaw, the pivot
 * carries tilt with side and height offset, and the camera node carries depth. Each late update
 * probes for walls, eases the offsets, applies the look input and finally moves the rig to the
 * target. The probe therefore starts from where the rig was left on the previous frame.
 */
#include "prophunt/CameraHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/DragPad.h"

namespace {
// A critically damped follow of `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor avoids a division by zero below. The velocity must persist between calls, one per
  // smoothed value; with dt at 0 the result is the current value unchanged.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  return target + (change + temp) * e;
}
}  // namespace

void CameraHandler::SetPositionAgainstPlayer(float distanceToSide, float height, float distance) {
  properties.normalX = distanceToSide;
  properties.normalY = height;
  // Callers give a positive distance, but the camera looks along +z and sits behind: 2.4 is stored
  // as -2.4.
  properties.normalZ = -distance;
}

void CameraHandler::LateUpdate() {
  eng::GameObject* targetGo = Target.Get();
  eng::GameObject* pivGo = pivot.Get();
  eng::GameObject* camGo = cameraNode.Get();
  if (!targetGo || !pivGo || !camGo) return;
  eng::Transform* target = &targetGo->transform();
  eng::Transform* piv = &pivGo->transform();
  eng::Transform* cam = &camGo->transform();
  const float dt = eng::Time::DeltaTime();
  const CameraProperties& p = properties;

  // 1. Keep the camera out of walls behind the target.
  float pivotSpeed = p.pivotSpeed;
  float depth = p.normalZ, side = p.normalX;
  eng::Vec3 c = transform().Position() + eng::Vec3(0, p.normalY, 0);
  eng::Vec3 back = cam->Position() - c;
  // A camera lying on the probe's centre gives no direction to normalize, so straight behind the
  // rig is used.
  eng::Vec3 dir = glm::length(back) > 1e-4f ? glm::normalize(back) : -transform().Forward();
  eng::RaycastHit hit;
  const float reach = std::fabs(p.normalZ);
  // Hits on the target or its children do not count as walls. The test on reach also protects the
  // division by it below.
  if (reach > 0 && GetScene()->System<eng::PhysicsWorld>().SphereCast(c, 0.15f, dir, &hit, reach, ~IgnoreLayer) &&
      hit.gameObject && &hit.gameObject->transform() != target && !hit.gameObject->transform().IsChildOf(target)) {
    // With normalZ -2.4, a wall at 1.5 gives min(-1.2, -0.024) = -1.2, and the side offset halves
    // from 0.75 to 0.375. A wall at 0.2 gives -0.024, so the camera never passes in front of the
    // pivot.
    depth = std::min(0.3f - hit.distance, p.normalZ * 0.01f);
    side = p.normalX * (-depth / reach);
    pivotSpeed *= 10;
  }
  targetDepth_ = depth;
  // At 60 frames a second the default speed covers a tenth of the gap per frame; near a wall it is
  // ten times that and closes the gap at once.
  float t = std::clamp(pivotSpeed * dt, 0.f, 1.f);
  eng::Vec3 pl = piv->LocalPosition();
  piv->SetLocalPosition(glm::mix(pl, eng::Vec3(side, p.normalY, pl.z), t));
  eng::Vec3 cl = cam->LocalPosition();
  cam->SetLocalPosition(eng::Vec3(cl.x, cl.y, cl.z + (depth - cl.z) * t));

  // 2. Turn by the look pad, or the mouse on a desktop.
  eng::Vec2 drag(0);
  if (auto* pad = lookpad.Get()) drag = pad->Delta();
  if (glm::length(drag) < 1e-5f) drag = eng::Input::MouseDelta();
  _mouseX = drag.x * xSensitivity;
  _mouseY = drag.y * ySensitivity;
  if (p.turnSmooth > 0) {
    _smoothX = SmoothDamp(_smoothX, _mouseX, _smoothXVelocity, p.turnSmooth, dt);
    _smoothY = SmoothDamp(_smoothY, _mouseY, _smoothYVelocity, p.turnSmooth, dt);
  } else {
    _smoothX = _mouseX;
    _smoothY = _mouseY;
  }
  // The drag is already a per-frame movement, so it is not multiplied by dt.
  _lookAngle += _smoothX * p.X_rot_speed;
  // Screen y grows downwards: dragging down tilts the view down.
  _titleAngle = std::clamp(_titleAngle + _smoothY * p.Y_rot_speed, p.minAngle, p.maxAngle);
  transform().SetRotation(eng::QuatFromEuler({0, _lookAngle, 0}));
  piv->SetLocalRotation(eng::QuatFromEuler({_titleAngle, 0, 0}));

  // 3. Follow.
  transform().SetPosition(target->Position());
}
