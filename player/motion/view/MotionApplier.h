#pragma once
// Sums the view motions of one type found on the body (weighted by their alpha) and applies
// them to a transform as offsets from the place it had at start: the world camera for Camera,
// the arms and weapon holder for Item.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/motion/view/MotionType.h"

class Motion;

class MotionApplier : public eng::Component {
 public:
  MotionType motionType = MotionType::Item;
  /// The transform moved (this object's when empty).
  eng::Handle<eng::GameObject> target;

  /// Remembers the target's rest place and collects the body's motions of this type.
  void Start() override;
  /// Applies the sum after the frame's updates.
  void LateUpdate() override;
  /// The summed offsets applied last frame.
  eng::Vec3 Location() const { return location_; }
  eng::Vec3 EulerAngles() const { return euler_; }

 private:
  eng::Transform& Target() const;
  std::vector<eng::Handle<Motion>> motions_;
  eng::Vec3 restPosition_{0};
  eng::Quat restRotation_{1, 0, 0, 0};
  eng::Vec3 location_{0}, euler_{0};
};
