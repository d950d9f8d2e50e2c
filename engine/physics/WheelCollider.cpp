/*
 * Simulates a wheel with a downward ray instead of a rolling shape. CastSuspension finds the
 * ground and the spring compression; ApplyForces turns them into suspension, drive, brake and
 * sideways forces on the parent Rigidbody, so the cast has to come first in each step.
 * GetGroundHit and GetWorldPose read the results kept from these two.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void WheelCollider::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddWheel(this);
}
void WheelCollider::OnDisable() {
  if (world_) world_->RemoveWheel(this);
  // A disabled wheel then reports no ground hit and is posed at full suspension travel.
  grounded_ = false;
}
void WheelCollider::OnDestroy() {
  if (world_) world_->RemoveWheel(this);
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
  Rigidbody* rb = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
  // A body outside the physics world counts as none, so the wheel spins freely.
  return rb && rb->IsInWorld() ? rb : nullptr;
}

void WheelCollider::CastSuspension(PhysicsWorld& w) {
  grounded_ = false;
  Rigidbody* rb = AttachedRigidbody();
  if (!rb) return;
  Vec3 c = transform().TransformPoint(center);
  Vec3 down = -rb->transform().Up();
  float reach = suspensionDistance + radius;
  RaycastHit h;
  if (w.RaycastExcluding(c, down, reach, groundMask, rb, &h)) {
    grounded_ = true;
    hitDistance_ = h.distance;
    hit_.collider = h.collider;
    hit_.point = h.point;
    hit_.normal = h.normal;
    // With a suspension distance of 0.2 and a radius of 0.3 the reach is 0.5: a hit at 0.4
    // compresses by 0.1, and one nearer than 0.3 stays at 0.2.
    compression_ = std::clamp(reach - h.distance, 0.f, suspensionDistance);
  } else {
    hitDistance_ = reach;
    compression_ = 0;
  }
}

void WheelCollider::ApplyForces(PhysicsWorld&, float dt, int groundedOnBody) {
  Rigidbody* rb = AttachedRigidbody();
  // The inertia of a solid disc, with a floor because it is divided by below.
  const float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
  if (!rb || !grounded_) {
    // Free spin: motor speeds the wheel up, brakes stop it.
    lastCompression_ = 0;
    angularVelocity_ += motorTorque / inertia * dt;
    float brake = brakeTorque / inertia * dt;
    // Braking stops at zero instead of reversing the spin: a step of 5 takes a speed of 10 to 5,
    // and a speed of 3 to 0.
    angularVelocity_ = std::fabs(angularVelocity_) <= brake ? 0 : angularVelocity_ - std::copysign(brake, angularVelocity_);
    rpm_ = angularVelocity_ * 60.f / (2 * glm::pi<float>());
    spin_ = Wrap360(spin_ + glm::degrees(angularVelocity_ * dt));
    hit_ = WheelHit{};
    return;
  }
  const Vec3 up = rb->transform().Up();
  const Vec3 c = transform().TransformPoint(center);

  // Suspension.
  float compVel = (compression_ - lastCompression_) / dt;
  lastCompression_ = compression_;
  float load = suspensionSpring.spring * (compression_ - suspensionSpring.targetPosition * suspensionDistance) +
               suspensionSpring.damper * compVel;
  // The suspension can push the body up but not pull it down to the ground.
  load = std::max(load, 0.f);
  rb->AddForceAtPosition(up * load, c);
  hit_.force = load;

  // Tyre frame on the ground plane.
  Vec3 n = hit_.normal;
  Vec3 fwd = glm::angleAxis(glm::radians(steerAngle), up) * rb->transform().Forward();
  // Dropping the part along the normal makes the rolling direction follow the slope.
  fwd -= n * glm::dot(fwd, n);
  if (glm::length(fwd) < 1e-6f) return;
  fwd = glm::normalize(fwd);
  Vec3 side = glm::normalize(glm::cross(n, fwd));
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;

  Vec3 v = rb->GetPointVelocity(hit_.point);
  float vLong = glm::dot(v, fwd), vLat = glm::dot(v, side);
  // Splitting the mass among the grounded wheels keeps their stopping forces from adding up to too
  // much: 1200 kg on 4 wheels gives 300 each.
  float share = rb->Mass() / float(std::max(groundedOnBody, 1));
  float gripF = forwardFriction.extremumValue * forwardFriction.stiffness * load;
  float gripS = sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load;

  // Longitudinal: motor drive, brakes that never push the wheel backwards.
  float drive = motorTorque / radius;
  float brake = std::max(brakeTorque, 0.f) / radius;
  float fx = drive;
  if (brake > 0) {
    float stop = -vLong * share / dt;  // the force that stops this wheel's share in one step
    // At 1 m/s with a share of 300, dt 0.02 and no drive, stop is -15000, so a brake of 2000 gives
    // its full -2000; at 0.1 m/s it gives just the -1500 needed. At rest it cancels the drive up
    // to its limit.
    float held = std::clamp(stop - drive, -brake, brake);
    fx += held;
  }
  // Lateral: cancel this wheel's share of sideways sliding.
  float fy = -vLat * share / dt;

  float rx = gripF > 0 ? fx / gripF : 0, ry = gripS > 0 ? fy / gripS : 0;
  float r = std::sqrt(rx * rx + ry * ry);
  // Drive and sideways grip share one budget. Demands of 3 and 4 times the grip give r = 5 and
  // shrink to 0.6 and 0.8, keeping their ratio.
  if (r > 1) {
    fx /= r;
    fy /= r;
  }
  // A direction without grip got a ratio of 0 above, so the scaling did not limit it.
  if (gripF <= 0) fx = 0;
  if (gripS <= 0) fy = 0;
  // The slips use the demand before scaling, so they keep growing once the tyre slides.
  hit_.forwardSlip = rx * forwardFriction.extremumSlip;
  hit_.sidewaysSlip = -ry * sidewaysFriction.extremumSlip;
  // Applied at the axle height, which keeps the roll moment of the tyre forces small.
  Vec3 at = hit_.point + n * radius;
  rb->AddForceAtPosition(fwd * fx + side * fy, at);

  // Rolling wheel; locked when the brake exceeds the grip, spinning up when the motor does.
  angularVelocity_ = vLong / radius;
  if (brake > gripF && brake > 0) angularVelocity_ = 0;
  // The drive force beyond the grip, times the radius, is the torque left to spin the wheel.
  if (gripF > 0 && std::fabs(drive) > gripF) angularVelocity_ += (drive - std::copysign(gripF, drive)) * radius / inertia * dt;
  rpm_ = angularVelocity_ * 60.f / (2 * glm::pi<float>());
  spin_ = Wrap360(spin_ + glm::degrees(angularVelocity_ * dt));
}

bool WheelCollider::GetGroundHit(WheelHit& out) const {
  if (!grounded_) return false;
  out = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Rigidbody* rb = AttachedRigidbody();
  Vec3 up = rb ? rb->transform().Up() : transform().Up();
  // How far the wheel hangs below its centre point: a hit at 0.4 with a radius of 0.3 gives 0.1.
  float travel = grounded_ ? std::clamp(hitDistance_ - radius, 0.f, suspensionDistance) : suspensionDistance;
  position = transform().TransformPoint(center) - up * travel;
  // Read from the right: the wheel spins about its axle, then steers, then takes the object's
  // rotation. Another order would tilt the axle as it spins.
  rotation = transform().Rotation() * glm::angleAxis(glm::radians(steerAngle), kUp) *
             glm::angleAxis(glm::radians(spin_), kRight);
}

}  // namespace eng
