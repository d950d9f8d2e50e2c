/*
 * Delays each hit with a coroutine: Attack just starts the wait, and life and reach are tested
 * when it ends.
 */
#include "characters/MeleeAttackHandler.h"

#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MeleeAttackHandler::Attack(ITargetable* target, int damage) { StartCoroutine(IEHit(TargetRef(target), damage)); }

bool MeleeAttackHandler::InReach(ITargetable& target) const {
  // Measured from the root, so a handler on a child object still measures from the character.
  // Height counts towards the distance too.
  const eng::Transform& me = *transform().Root();
  return glm::length(target.Tf().Position() - me.Position()) <= reach;
}

eng::Routine MeleeAttackHandler::IEHit(TargetRef target, int damage) {
  co_await eng::WaitSeconds{animDelay};
  // A swing started by an attacker that has died since is never dealt.
  if (ITargetable* self = gameObject()->GetComponentInParent<ITargetable>(); self && self->IsDead()) co_return;
  if (ITargetable* t = target.Get(); t && InReach(*t)) t->TakeDamage(damage);
}
