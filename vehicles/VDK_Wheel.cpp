/*
 * Links a physics wheel to its visible model and to the drivetrain's readings. Awake resolves the
 * references and puts the model under a pivot, which wheelModel names from then on. FixedUpdate
 * samples grounding, rpm and slip at the physics rate; Update runs per frame, places the pivot and
 * spins it from the last sampled rpm. Both work in the car body's scale, taken from its y axis.
 */
#include "vehicles/VDK_Wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/VDK_Drivetrain.h"

eng::WheelCollider* VDK_Wheel::Collider() const { return wheelCollider.Get(); }

void VDK_Wheel::Awake() {
  // References already set are kept; only empty ones are looked up, the body and drivetrain
  // through the parents and the collider on this object.
  if (!rigid) rigid = gameObject()->GetComponentInParent<eng::Rigidbody>();
  if (!drivetrain) drivetrain = gameObject()->GetComponentInParent<VDK_Drivetrain>();
  if (!wheelCollider) wheelCollider = GetComponent<eng::WheelCollider>();
  eng::GameObject* model = wheelModel.Get();
  if (!model) {
    std::string car = drivetrain ? drivetrain->gameObject()->Name() : std::string("car");
    eng::Log::Error(gameObject()->Name() + " wheel of the " + car + " is missing wheel model. This wheel is disabled");
    SetEnabled(false);
    return;
  }
  // A clean pivot at the model's place, upright and unscaled under the car body, so the spin
  // and steer are turned about the wheel's own centre.
  eng::Transform* body = rigid ? &rigid->transform() : &transform();
  eng::GameObject* pivot = GetScene()->CreateGameObject(model->Name(), body);
  pivot->transform().SetPosition(model->transform().Position());
  pivot->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
  pivot->transform().SetLocalScale(eng::Vec3(1));
  model->transform().SetParent(&pivot->transform(), true);
  // From here Update moves the pivot, and the model keeps its own offset and rotation beneath it.
  wheelModel = pivot;
  modelLocal_ = pivot->transform().LocalPosition();
}

void VDK_Wheel::Update() {
  eng::WheelCollider* wc = wheelCollider.Get();
  if (!drivetrain || !wc) {
    eng::Log::Error("Drivetrain or wheelcollider is not found. This wheel is disabled");
    SetEnabled(false);
    return;
  }
  eng::GameObject* model = wheelModel.Get();
  if (!model) return;
  eng::Transform& car = rigid ? rigid->transform() : transform();
  const float scale = car.LossyScale().y;
  const eng::Vec3 centre = transform().TransformPoint(wc->center);
  const eng::Vec3 down = -car.Up();
  // The physics wheel cast this step's ray already: its contact is the ground under the
  // wheel (it skips the car's own colliders and triggers).
  eng::WheelHit hit;
  // With no contact the wheel hangs at full suspension travel: 0.3 of travel at scale 1 puts it
  // 0.3 below the centre.
  eng::Vec3 target = centre + down * (wc->suspensionDistance * scale);
  // The contact is on the tyre's surface, so the wheel's centre lies one scaled radius above it.
  if (wc->GetGroundHit(hit)) target = hit.point - down * (wc->radius * scale);
  const eng::Vec3 local = car.InverseTransformPoint(target);
  // The first placement snaps, so the wheel doesn't glide in from its template position. Later
  // ones close part of the gap: at 0.02 s a frame, 10 * 0.02 = 0.2 of it.
  const float blend = placed_ ? eng::Clamp01(10.f * eng::Time::DeltaTime()) : 1.f;
  placed_ = true;
  modelLocal_ = glm::mix(modelLocal_, local, blend);
  model->transform().SetLocalPosition(modelLocal_);
  // One rpm is 360 degrees in 60 s, so 6 degrees per second: 100 rpm over 0.02 s adds 12 degrees.
  // The wrap keeps the angle small enough to stay precise on long drives.
  wheelRotation = std::fmod(wheelRotation + rpm * 6.f * eng::Time::DeltaTime(), 360.f);
  // Steer is the outer rotation and spin the inner one, so the axle turns with the steering.
  // Swapped, a steered wheel would wobble as it rolls.
  model->transform().SetLocalRotation(eng::QuatFromEuler({0, wc->steerAngle, 0}) *
                                      eng::QuatFromEuler({wheelRotation, 0, 0}));
}

void VDK_Wheel::FixedUpdate() {
  eng::WheelCollider* wc = wheelCollider.Get();
  if (!wc) return;
  isGrounded = wc->IsGrounded();
  rpm = wc->Rpm();
  // Only positive forward slip lowers the reported speed below; totalSlip counts both directions.
  const float forwardSlip = std::max(0.f, wc->ForwardSlip());
  totalSlip = std::fabs(wc->ForwardSlip()) + std::fabs(wc->SidewaysSlip());
  const float scale = rigid ? rigid->transform().LossyScale().y : 1.f;
  // Full forward slip takes off a quarter: 280 rpm at radius 0.4 and scale 1 gives 40 without slip
  // and 30 with slip 1 or more.
  wheelRPMToSpeed = rpm * wc->radius / 2.8f * (1.f - 0.25f * eng::Clamp01(forwardSlip)) * scale;
}
