/*
 * Resists body roll by comparing the suspension travel of paired wheels and applying opposite
 * forces at their centres. Pairs lacking a wheel or collider are skipped.
 */
#include "vehicles/VDK_AntiRoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/VDK_Wheel.h"

namespace {
// Suspension travel of one wheel: 0 fully compressed … 1 fully extended (1 in the air).
float Travel(eng::WheelCollider& wc, bool& grounded) {
  eng::WheelHit hit;
  grounded = wc.GetGroundHit(hit);
  // A wheel in the air counts as fully extended; the distance test also prevents a division by
  // zero.
  if (!grounded || wc.suspensionDistance <= 0) return 1.f;
  const eng::Vec3 local = wc.transform().InverseTransformPoint(hit.point) - wc.center;
  // With radius 0.4 and suspension distance 0.2, a contact 0.5 below the centre gives 0.5.
  return (-local.y - wc.radius) / wc.suspensionDistance;
}
}  // namespace

void VDK_AntiRoll::FixedUpdate() {
  if (!rigid) rigid = gameObject()->GetComponent<eng::Rigidbody>();
  eng::Rigidbody* rb = rigid.Get();
  if (!rb || rb->IsKinematic()) return;
  for (const Pair& p : wheels) {
    VDK_Wheel* l = p.leftWheel.Get();
    VDK_Wheel* r = p.rightWheel.Get();
    eng::WheelCollider* lw = l ? l->Collider() : nullptr;
    eng::WheelCollider* rw = r ? r->Collider() : nullptr;
    if (!lw || !rw) continue;
    bool lg = false, rg = false;
    const float travelL = Travel(*lw, lg);
    const float travelR = Travel(*rw, rg);
    // Travel 0.25 left and 0.75 right with force 1000 gives -500: the compressed left side is
    // pushed up and the right side down. A wheel off the ground gets no force.
    const float antiRoll = (travelL - travelR) * p.force;
    if (lg) rb->AddForceAtPosition(-lw->transform().Up() * antiRoll, lw->transform().TransformPoint(lw->center));
    if (rg) rb->AddForceAtPosition(rw->transform().Up() * antiRoll, rw->transform().TransformPoint(rw->center));
  }
}
