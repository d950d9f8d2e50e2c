#pragma once
// Base of the view motions: each frame a motion works out where it wants the camera or the
// held item to be (a location offset and Euler angles), and two damped springs carry its
// output there. A MotionApplier of the same type sums the outputs, weighted by alpha.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/motion/view/MotionSpring.h"
#include "player/motion/view/MotionType.h"

namespace eng {
class Animator;
}
class Character;
struct ItemMotion;
class Movement;

class Motion : public eng::Component {
 public:
  /// Weight of this motion in the sum (0 switches it off).
  float alpha = 1;
  MotionType motionType = MotionType::Item;
  SpringSettings springLocation{}, springRotation{};

  /// Finds the character and the body motion of the body this motion sits on.
  void Awake() override;
  /// Works out the target and moves the springs toward it.
  void Update() override;
  /// Springs back at rest (a respawn or a deactivation should not carry motion over).
  void OnDisable() override;

  /// The spring outputs, weighted by alpha.
  eng::Vec3 GetLocation() const { return location_.Value() * alpha; }
  eng::Vec3 GetEulerAngles() const { return rotation_.Value() * alpha; }
  /// The targets of the last frame, before the springs.
  eng::Vec3 TargetLocation() const { return targetLocation_; }
  eng::Vec3 TargetEulerAngles() const { return targetRotation_; }

 protected:
  /// Fills the target location and Euler angles for this frame (both start at zero).
  virtual void Tick(float dt, eng::Vec3& location, eng::Vec3& euler) = 0;
  Character* GetCharacter() const;
  Movement* GetMovement() const;
  eng::Animator* GetAnimator() const;
  /// The equipped item's view data; the defaults when the item has none.
  const ItemMotion& ItemData() const;

 private:
  eng::Handle<Character> character_;
  eng::Handle<Movement> movement_;
  MotionSpring location_, rotation_;
  eng::Vec3 targetLocation_{0}, targetRotation_{0};
};
