/*
 * Adds the sway from look and movement input, then scales the sum by the equipped scope's
 * multiplier, or by 1 without a scope.
 */
#include "player/motion/view/SwayMotion.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "player/character/Character.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"
#include "player/character/WeaponScope.h"

namespace {
eng::Vec2 ClampLength(eng::Vec2 v) {
  float len = glm::length(v);
  // An input of (3, 4) becomes (0.6, 0.8); shorter vectors, including zero, pass unchanged and are
  // never divided.
  return len > 1.f ? v / len : v;
}
}  // namespace

void SwayMotion::Tick(float, eng::Vec3& location, eng::Vec3& euler) {
  const Character* c = GetCharacter();
  if (!c) return;
  const ItemMotion& item = ItemData();
  const eng::Vec2 look = ClampLength(c->GetInputLook());
  const eng::Vec2 move = ClampLength(c->GetInputMovement());
  float k = 1;
  if (const WeaponScope* scope = c->GetEquippedScope()) k = scope->GetMultiplierSway();
  for (eng::Vec2 in : {look, move}) {
    // The sums rely on Motion::Update passing in zeros. Full look and movement to the right
    // together give x -0.04 with the default curves.
    location += item.swayHorizontal.location.Evaluate(in.x) + item.swayVertical.location.Evaluate(in.y);
    euler += item.swayHorizontal.rotation.Evaluate(in.x) + item.swayVertical.rotation.Evaluate(in.y);
  }
  location *= k;
  euler *= k;
}
