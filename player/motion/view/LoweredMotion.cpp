/*
 * Sets the lowered pose as the target for item motions. In the other cases it returns with the
 * target still zero, so the springs inherited from Motion bring the item back smoothly.
 */
#include "player/motion/view/LoweredMotion.h"

#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"

void LoweredMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  if (motionType != MotionType::Item) return;
  eng::Animator* a = GetAnimator();
  if (!a || !a->HasParameter("Lowered") || !a->GetBool("Lowered")) return;
  const ItemMotion& item = ItemData();
  location = item.lowered.location;
  euler = item.lowered.rotation;
}
