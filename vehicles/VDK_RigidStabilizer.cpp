/*
 * FixedUpdate gathers the body's up, spin and speed, has PredictedUp turn that up ahead along the
 * spin, and applies a torque from the result towards the world up.
 */
#include "vehicles/VDK_RigidStabilizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VDK_Wheel.h"

eng::Vec3 VDK_RigidStabilizer::PredictedUp(const eng::Vec3& up, const eng::Vec3& angularVelocity, float speed,
                                           float stability, float reflection) {
  const float spin = glm::length(angularVelocity);
  // Without spin there is no axis to turn about: the up stays (normalising would give NaN).
  if (spin < 1e-6f || reflection == 0) return up;
  // Speed 20 with stability 0.5 and reflection 100 gives 20 * 57.3 * 0.5 / 100, about 5.73 degrees
  // of lead.
  const float angle = speed * 57.29578f * stability / reflection;
  return glm::angleAxis(glm::radians(angle), angularVelocity / spin) * up;
}

void VDK_RigidStabilizer::FixedUpdate() {
  if (!rigid) rigid = gameObject()->GetComponent<eng::Rigidbody>();
  eng::Rigidbody* rb = rigid.Get();
  if (!rb) {
    SetEnabled(false);
    return;
  }
  if (rb->IsKinematic()) return;
  // One grounded wheel is enough to end the step without any torque.
  for (const auto& w : wheels)
    if (VDK_Wheel* wheel = w.Get(); wheel && wheel->isGrounded) return;
  const eng::Vec3 predicted = PredictedUp(transform().Up(), rb->AngularVelocity(), glm::length(rb->Velocity()),
                                          stability, reflection);
  // The cross product is the axis that turns predicted towards the world up, and it shrinks to
  // zero as the two align, so the push fades near level. Reflection 100 scales it by 10000.
  rb->AddTorque(glm::cross(predicted, eng::kUp) * (reflection * reflection));
}
