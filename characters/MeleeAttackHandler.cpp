#include "characters/MeleeAttackHandler.h"

void MeleeAttackHandler::Attack(ITargetable* target, int damage) { StartCoroutine(IEHit(TargetRef(target), damage)); }

eng::Routine MeleeAttackHandler::IEHit(TargetRef target, int damage) {
  co_await eng::WaitSeconds{animDelay};
  if (ITargetable* t = target.Get()) t->TakeDamage(damage);
}
