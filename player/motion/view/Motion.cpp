/*
 * Runs the frame shared by the view motions: Tick fills a target, then two springs move toward it.
 * The spring values are what MotionApplier sums later in the frame. The lookups used by Tick go
 * through handles found in Awake and can return null.
 */
#include "player/motion/view/Motion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"
#include "player/weapons/Weapon.h"

void Motion::Awake() {
  eng::GameObject& root = *transform().Root()->gameObject();
  character_ = root.GetComponentInChildren<Character>(true);
  movement_ = root.GetComponentInChildren<Movement>(true);
}

void Motion::Update() {
  // Both targets start from zero each frame, so a Tick that returns early sends the motion back to
  // rest.
  eng::Vec3 loc(0), euler(0);
  const float dt = eng::Time::DeltaTime();
  Tick(dt, loc, euler);
  targetLocation_ = loc;
  targetRotation_ = euler;
  location_.Evaluate(loc, dt, springLocation);
  rotation_.Evaluate(euler, dt, springRotation);
}

void Motion::OnDisable() {
  location_.Reset();
  rotation_.Reset();
}

Character* Motion::GetCharacter() const { return character_.Get(); }
Movement* Motion::GetMovement() const { return movement_.Get(); }

eng::Animator* Motion::GetAnimator() const {
  Character* c = character_.Get();
  return c ? c->GetAnimator() : nullptr;
}

const ItemMotion& Motion::ItemData() const {
  // One shared default set serves motions without a weapon or without item data, so the returned
  // reference is valid in those cases too.
  static const ItemMotion defaults;
  Character* c = character_.Get();
  Weapon* w = c ? c->GetEquippedWeapon() : nullptr;
  if (w)
    if (const ItemMotionData* d = w->GetComponent<ItemMotionData>()) return d->motion;
  return defaults;
}
