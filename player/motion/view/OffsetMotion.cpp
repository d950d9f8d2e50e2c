/*
 * Chooses one stance offset from the character and body state, then adds the weighted action
 * offset.
 */
#include "player/motion/view/OffsetMotion.h"

#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"
#include "player/character/WeaponScope.h"

void OffsetMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  if (motionType != MotionType::Item) return;
  const Character* c = GetCharacter();
  const Movement* m = GetMovement();
  const ItemMotion& item = ItemData();
  ViewOffset o = item.standing;
  // The order sets the priority: running wins over aiming, and aiming over crouching. The offset
  // is a copy, so adding the scope's values leaves the item's data unchanged.
  if (c && c->IsRunning()) {
    o = item.running;
  } else if (c && c->IsAiming()) {
    o = item.aiming;
    if (const WeaponScope* scope = c->GetEquippedScope()) {
      o.location += scope->offsetAimingLocation;
      o.rotation += scope->offsetAimingRotation;
    }
  } else if (m && m->IsCrouching()) {
    o = item.crouching;
  }
  float action = 0;
  if (eng::Animator* a = GetAnimator(); a && a->HasParameter("Alpha Action Offset")) action = a->GetFloat("Alpha Action Offset");
  // With the default aiming offset, no scope and an action weight of 0.5, y is 0.03 - 0.015 =
  // 0.015.
  location = o.location + item.action.location * action;
  euler = o.rotation + item.action.rotation * action;
}
