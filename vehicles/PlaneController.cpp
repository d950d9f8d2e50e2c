/*
 * Flies a body by setting its velocity directly and turning its transform by hand. FixedUpdate
 * applies stick, then drag, then boost, and the order matters because boost replaces the stick's
 * velocity and uses the nose after the turn. Attack is separate: it picks a point through the aim
 * camera, then sends a missile there from one of two muzzles. Missing inputs, camera or muzzles
 * are tolerated, each with a fallback or an early return.
 */
#include "vehicles/PlaneController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Joystick.h"
#include "vehicles/VehicleShots.h"
#include "vehicles/PlaneCameraFollow.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleKeys.h"

void PlaneController::Awake() {
  if (!rb) rb = GetComponent<eng::Rigidbody>();
  if (!vehicle) vehicle = GetComponent<Vehicle>();
  if (!rb) eng::Log::Error(gameObject()->Name() + " not found component rigidbody");
  if (!vehicle) eng::Log::Error(gameObject()->Name() + " not found component vehicle!");
}

void PlaneController::RegisterInput(eng::ui::DragPad* drag, eng::ui::Joystick* stick) {
  input = drag;
  joystick = stick;
}

void PlaneController::Update() {
  if (eng::GameObject* fx = nitroVFX.Get()) {
    const bool driven = vehicle && vehicle->isDriving;
    if (fx->ActiveSelf() != driven) fx->SetActive(driven);
  }
}

void PlaneController::FixedUpdate() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  const float dt = eng::Time::DeltaTime();
  eng::Transform& t = transform();
  // With neither source present the velocity is left as it is; with one at rest it is set to zero.
  if (joystick || keys) {
    eng::Vec2 s = joystick ? joystick->Output() : eng::Vec2(0);
    if (VehicleKeys* k = keys.Get()) {
      const eng::Vec2 key = k->Stick();
      // Axes are merged one by one, the larger deflection winning, so keys and joystick can each
      // steer an axis.
      if (std::fabs(key.x) > std::fabs(s.x)) s.x = key.x;
      if (std::fabs(key.y) > std::fabs(s.y)) s.y = key.y;
    }
    eng::Vec3 v(0);
    if (s.x != 0 || s.y != 0) {
      const eng::Vec3 sum = t.Forward() * s.y + t.Right() * s.x;
      // Normalised, so a partly pushed stick still flies at full speed: x 0.3 and y 0.4 with
      // moveSpeed 10 give 6 along the wing and 8 along the nose.
      const float len = glm::length(sum);
      v = len < 0.00001f ? eng::Vec3(0) : sum / len * moveSpeed;
    }
    body->SetVelocity(v);
  }
  {
    eng::ui::DragPad* pad = input.Get();
    eng::Vec2 d = pad ? pad->Delta() : eng::Vec2(0);
    // The gamepad's look stick turns it like a drag of kStickDrag pixels per step.
    constexpr float kStickDrag = 12.f;
    // The look stick counts only while there is no drag, so the two never add up.
    if (VehicleKeys* k = keys.Get(); k && d.x == 0 && d.y == 0) d = k->Look() * kStickDrag;
    if (d.x != 0 || d.y != 0) {
      const eng::Vec3 e = t.EulerAngles();
      // The default sensitivity of -1 cancels the minus for yaw. With rotateSpeed 5 and a step of
      // 0.02, a drag of 10 in x adds 1 degree of yaw, and 10 in y takes 1 degree off the pitch.
      t.SetEulerAngles({e.x - d.y * dt * rotateSpeed, e.y - d.x * dt * sensitivity * rotateSpeed, e.z});
    }
  }
  if (isNitro) body->SetVelocity(t.Forward() * moveSpeed * nitroRate);
  // Flight turns the plane by hand: bumps must not leave it spinning.
  body->SetAngularVelocity(eng::Vec3(0));
}

void PlaneController::Roll(bool right) {
  const float d = dutchSpeed * eng::Time::DeltaTime() * (right ? 1.f : -1.f);
  if (PlaneCameraFollow* cam = cameraFollow.Get()) cam->Roll(d);
  // Multiplied on the right, so the plane rolls about its own nose. At dutchSpeed 5 a 0.02 s step
  // is 0.1 degrees.
  transform().SetRotation(transform().Rotation() * glm::angleAxis(glm::radians(-d), eng::kForward));
}

eng::Camera* PlaneController::AimCamera() const {
  // The follow camera is used only while active; otherwise aiming falls back to the scene's main
  // camera.
  if (PlaneCameraFollow* cam = cameraFollow.Get())
    if (eng::Camera* c = cam->_camera.Get(); c && c->IsActiveAndEnabled()) return c;
  eng::Scene* scene = GetScene();
  return scene ? eng::Camera::Main(*scene) : nullptr;
}

void PlaneController::Attack() {
  if (!hasMissiles) return;
  eng::Camera* cam = AimCamera();
  if (!cam) return;
  const eng::Ray ray = cam->ScreenPointToRay(cam->ScreenCenter());
  // The aim ray passes through the plane itself (it is in the middle of the view).
  std::vector<eng::Collider*> own = vehicle ? vehicle->Colliders() : std::vector<eng::Collider*>{};
  std::vector<eng::RaycastHit> hits =
      eng::Physics::RaycastAll(ray.origin, ray.direction, eng::PhysicsWorld::kInfinity, targetLayer,
                               eng::QueryTriggerInteraction::Ignore);
  // Sorted by distance so that the first hit not on the plane itself is the nearest one.
  std::sort(hits.begin(), hits.end(), [](const eng::RaycastHit& a, const eng::RaycastHit& b) { return a.distance < b.distance; });
  const eng::RaycastHit* hit = nullptr;
  for (const eng::RaycastHit& h : hits)
    if (std::find(own.begin(), own.end(), h.collider) == own.end()) {
      hit = &h;
      break;
    }
  if (!hit) return;
  // Reached only with a target, so an attack that finds nothing does not use up a muzzle's turn.
  eng::GameObject* muzzle = (isFireLeft ? leftFirePoint : rightFirePoint).Get();
  isFireLeft = !isFireLeft;
  if (!muzzle) muzzle = gameObject();
  const eng::Vec3 from = muzzle->transform().Position();
  // Aimed from the muzzle, not the camera, so the shot heads for the point under the screen centre
  // despite the sideways offset.
  const eng::Vec3 dir = hit->point - from;
  // A target right at the muzzle gives no usable direction, so the plane's own rotation is taken.
  const eng::Quat rot = glm::length(dir) > 1e-4f ? eng::LookRotation(dir) : transform().Rotation();
  FireVehicleShot(*GetScene(), planeMissile, from, rot, missileSpeed, -1.f, own);
  ++missilesFired;
  lastShotRight = muzzle == rightFirePoint.Get();
}
