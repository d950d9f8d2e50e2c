/*
 * Gathers the matching motions once in Start, then adds their spring outputs in LateUpdate and
 * writes the target's local pose.
 */
#include "player/motion/view/MotionApplier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/motion/view/Motion.h"

eng::Transform& MotionApplier::Target() const { return target ? target->transform() : transform(); }

void MotionApplier::Start() {
  restPosition_ = Target().LocalPosition();
  restRotation_ = Target().LocalRotation();
  motions_.clear();
  // The type is compared here alone, so changing a motion's type later does not move it to another
  // applier.
  for (Motion* m : transform().Root()->gameObject()->GetComponentsInChildren<Motion>(true))
    if (m->motionType == motionType) motions_.emplace_back(m);
}

void MotionApplier::LateUpdate() {
  location_ = eng::Vec3(0);
  euler_ = eng::Vec3(0);
  for (const auto& h : motions_) {
    Motion* m = h.Get();
    if (!m || !m->IsActiveAndEnabled()) continue;
    location_ += m->GetLocation();
    euler_ += m->GetEulerAngles();
  }
  eng::Transform& t = Target();
  // Writing from the rest pose keeps offsets from piling up over frames, and replaces other
  // changes to this local pose.
  t.SetLocalPosition(restPosition_ + location_);
  t.SetLocalRotation(restRotation_ * eng::QuatFromEuler(euler_));
}
