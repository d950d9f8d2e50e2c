/*
 * Pulls or pushes two anchors with a damped spring made of plain forces, not a Bullet constraint.
 * Create just places the connected anchor; PreStep then finds both world points through
 * AnchorPoints and applies equal and opposite forces to the non-kinematic bodies.
 */
#include "engine/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

std::unique_ptr<btTypedConstraint> SpringJoint::Create(const BuildInfo& info, const btTransform&, const btTransform&) {
  if (autoConfigureConnectedAnchor) {
    Vec3 ownAnchor = info.ownBody->transform().TransformPoint(Anchor());
    connectedAnchor = info.otherBody ? info.otherBody->transform().InverseTransformPoint(ownAnchor) : ownAnchor;
  }
  return nullptr;  // a force, applied each step
}

bool SpringJoint::AnchorPoints(Vec3& own, Vec3& other) const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return false;
  own = rb->transform().TransformPoint(Anchor());
  Rigidbody* c = ConnectedBody();
  other = c ? c->transform().TransformPoint(connectedAnchor) : connectedAnchor;
  return true;
}

float SpringJoint::CurrentDistance() const {
  Vec3 a, b;
  return AnchorPoints(a, b) ? glm::length(b - a) : 0;
}

void SpringJoint::PreStep(float) {
  Vec3 a, b;
  if (!AnchorPoints(a, b)) return;
  Rigidbody* own = GetComponent<Rigidbody>();
  Rigidbody* other = ConnectedBody();
  Vec3 d = b - a;
  float len = glm::length(d);
  // Coincident anchors give no direction to divide out.
  if (len < 1e-6f) return;
  Vec3 dir = d / len;
  // With a range of 1 to 2, a distance of 2.5 gives 0.5 (pull), 0.4 gives -0.6 (push) and 1.5
  // gives 0, which skips the damper too.
  float stretch = len > maxDistance ? len - maxDistance : (len < minDistance ? len - minDistance : 0);
  if (stretch == 0) return;
  Vec3 va = own->GetPointVelocity(a);
  Vec3 vb = other ? other->GetPointVelocity(b) : Vec3(0);
  // Positive f draws the anchors together; the dot product is their separating speed, so the
  // damper resists motion both ways.
  float f = spring * stretch + damper * glm::dot(vb - va, dir);
  if (!own->IsKinematic()) own->AddForceAtPosition(dir * f, a);
  if (other && !other->IsKinematic()) other->AddForceAtPosition(-dir * f, b);
}

}  // namespace eng
