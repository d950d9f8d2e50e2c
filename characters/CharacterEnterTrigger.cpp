/*
 * Turns physics trigger events into AddTarget and RemoveTarget calls on the owning attacker. Entry
 * is filtered by party and life, exit is not.
 */
#include "characters/CharacterEnterTrigger.h"

#include "core/pool/Cache.h"
#include "core/types/IAttackable.h"
#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void CharacterEnterTrigger::Awake() {
  owner = gameObject()->GetComponentInParent<IAttackable>();
  // owner is a raw pointer, so this handle is what later calls test before using it; an owner that
  // is not a component leaves it null and the trigger inert.
  ownerHolder_ = dynamic_cast<eng::Component*>(owner);
  if (!owner) {
    eng::Log::Warning(Name() + " enter trigger null");
    disable = true;
    SetEnabled(false);
  }
}

ITargetable* CharacterEnterTrigger::Hostile(eng::Collider& other) const {
  if (disable || !owner || !ownerHolder_) return nullptr;
  ITargetable* t = Cache::GetTargetableComponent(&other);
  // Same-party and dead things are never added.
  if (!t || t->Party() == owner->Party() || t->IsDead()) return nullptr;
  return t;
}

void CharacterEnterTrigger::OnTriggerEnter(eng::Collider& other) {
  if (ITargetable* t = Hostile(other)) owner->AddTarget(t);
}

void CharacterEnterTrigger::OnTriggerExit(eng::Collider& other) {
  // Whatever its party is now (it may have changed inside the volume), a target that leaves
  // is out of range.
  if (disable || !owner || !ownerHolder_) return;
  if (ITargetable* t = Cache::GetTargetableComponent(&other)) owner->RemoveTarget(t);
}
