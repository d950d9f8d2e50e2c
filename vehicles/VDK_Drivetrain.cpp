/*
 * Turns the processor's smoothed or raw inputs into wheel torques and steer angles once per
 * physics step. The order in FixedUpdate matters: Brake writes brakeTorque and appliedBrake, which
 * Handbrake reads before it may overwrite the torques. Others runs last, so the earlier stages use
 * the speed and direction worked out in the step before. A wheel whose collider is missing is
 * skipped.
 */
#include "vehicles/VDK_Drivetrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/VDK_Wheel.h"

eng::Rigidbody* VDK_Drivetrain::Rigid() {
  if (!rigid) rigid = GetComponent<eng::Rigidbody>();
  return rigid.Get();
}

VDK_InputProcessor* VDK_Drivetrain::InputProcessor() {
  if (!inputProcessor) inputProcessor = GetComponent<VDK_InputProcessor>();
  return inputProcessor.Get();
}

void VDK_Drivetrain::Reset() {
  eng::Rigidbody* rb = Rigid();
  if (!rb) rb = gameObject()->AddComponent<eng::Rigidbody>();
  rigid = rb;
  rb->SetMass(1350);
  rb->SetDrag(0.01f);
  rb->SetAngularDrag(0.5f);
  rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::Discrete);
  // A marker already assigned is kept, so a second call does not create another child.
  if (!COM) {
    eng::GameObject* com = GetScene()->CreateGameObject("COM", &transform());
    com->transform().SetLocalPosition({0, -0.2f, 0});
    COM = com;
  }
}

void VDK_Drivetrain::FixedUpdate() {
  Engine();
  Steering();
  Traction();
  Brake();
  Handbrake();
  Others();
}

namespace {
// Without a processor the default record stands in, so callers need no null check.
VDK_Inputs InputsOf(VDK_InputProcessor* p) { return p ? p->inputs : VDK_Inputs{}; }
}  // namespace

void VDK_Drivetrain::Engine() {
  float sum = 0;
  for (const VDK_Wheels& w : wheels)
    if (w.isTraction)
      if (VDK_Wheel* wheel = w.wheelCollider.Get()) sum += std::fabs(wheel->wheelRPMToSpeed);
  const float average = wheels.empty() ? 0.f : sum / float(wheels.size());
  // An average of 50 with maximumSpeed 100 and the default rpm limits gives 650 + 6350 * 0.5 =
  // 3825; the clamp keeps the rpm within its limits.
  currentEngineRPM =
      minimumEngineRPM + (maximumEngineRPM - minimumEngineRPM) * eng::Clamp01(average / maximumSpeed);
}

void VDK_Drivetrain::Steering() {
  const float steer = InputsOf(InputProcessor()).steerInput;
  for (const VDK_Wheels& w : wheels) {
    VDK_Wheel* wheel = w.wheelCollider.Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    if (!wc) continue;
    // With steeringAngle 25, full steer and highSpeedSteerAngle 100, speed 50 gives 15.625
    // degrees, and 100 or more gives 6.25.
    wc->steerAngle = w.isSteering
                         ? w.steeringAngle * steer * (1.f - 0.75f * eng::Clamp01(speed / highSpeedSteerAngle))
                         : 0.f;
  }
}

void VDK_Drivetrain::Traction() {
  const VDK_Inputs in = InputsOf(InputProcessor());
  int n = 0;
  for (const VDK_Wheels& w : wheels) n += w.isTraction ? 1 : 0;
  // The lower bound of 1 keeps the division below valid when no wheel is marked for traction.
  n = std::clamp(n, 1, 20);
  // In reverse the brake input drives, with negative torque. Torque is shared: 1000 * 3.2 at full
  // throttle over two traction wheels is 1600 each.
  const float t = direction == 1 ? in.throttleInput : -in.brakeInput;
  for (const VDK_Wheels& w : wheels) {
    VDK_Wheel* wheel = w.wheelCollider.Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    if (!wc) continue;
    if (!w.isTraction) {
      wc->motorTorque = 0;
      continue;
    }
    wc->motorTorque = engineTorque * finalDriveRatio * t / float(n);
    if (speed >= maximumSpeed || wheel->wheelRPMToSpeed >= maximumSpeed) wc->motorTorque = 0;
  }
}

void VDK_Drivetrain::Brake() {
  const VDK_Inputs in = InputsOf(InputProcessor());
  appliedBrake = false;
  int n = 0;
  for (const VDK_Wheels& w : wheels) n += w.isBrake ? 1 : 0;
  n = std::clamp(n, 1, 20);
  // The pedals swap in reverse: throttle slows the vehicle while the brake input drives it.
  const float b = direction == 1 ? in.brakeInput : in.throttleInput;
  for (const VDK_Wheels& w : wheels) {
    VDK_Wheel* wheel = w.wheelCollider.Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    if (!wc) continue;
    wc->brakeTorque = w.isBrake ? brakeTorque * b / float(n) : 0.f;
    if (w.isBrake && wc->brakeTorque >= 5) appliedBrake = true;
  }
}

void VDK_Drivetrain::Handbrake() {
  Park();
  // The loop below overwrites brakeTorque on each wheel, so it must not run after the foot or
  // parking brake has been applied. Park therefore comes first and raises appliedBrake.
  if (appliedBrake) return;
  const float h = InputsOf(InputProcessor()).handbrakeInput;
  int count = 0;
  for (const VDK_Wheels& w : wheels) count += w.isHandbrake ? 1 : 0;
  for (const VDK_Wheels& w : wheels) {
    VDK_Wheel* wheel = w.wheelCollider.Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    if (!wc) continue;
    // The division happens just for a handbrake wheel, so count is at least 1 there.
    wc->brakeTorque = w.isHandbrake ? brakeTorque * h / float(count) : 0.f;
  }
}

void VDK_Drivetrain::Park() {
  VDK_InputProcessor* p = InputProcessor();
  // A vehicle without a processor counts as parked too.
  if (parkingBrakeTorque <= 0 || (p && p->isSelected) || speed > 5) return;
  for (const VDK_Wheels& w : wheels) {
    VDK_Wheel* wheel = w.wheelCollider.Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    // The larger torque is kept, so parking never weakens a stronger brake.
    if (wc && w.isBrake) wc->brakeTorque = std::max(wc->brakeTorque, parkingBrakeTorque);
  }
  appliedBrake = true;
}

void VDK_Drivetrain::Others() {
  eng::Rigidbody* rb = Rigid();
  if (rb) {
    if (eng::GameObject* com = COM.Get()) {
      const eng::Vec3 local = com->transform().LocalPosition();
      // The body is written on the first pass and then just when the marker has moved.
      if (!comSet_ || local != lastCom_) {
        rb->SetCenterOfMass(local);
        lastCom_ = local;
        comSet_ = true;
      }
    }
    // Metres per second to km/h: 10 becomes 36.
    speed = glm::length(rb->Velocity()) * 3.6f;
  }
  const float brake = InputsOf(InputProcessor()).brakeInput;
  // The timer keeps its value between the two brake thresholds and above 5 km/h, so reverse lasts
  // while backing up faster than that. It ends once the vehicle is slow and the brake input is at
  // 0.25 or less.
  if (speed <= 5 && brake >= 0.75f)
    timerForReverse += eng::Time::FixedDeltaTime();
  else if (speed <= 5 && brake <= 0.25f)
    timerForReverse = 0;
  direction = timerForReverse >= 0.1f ? -1 : 1;
}
