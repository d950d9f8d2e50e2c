#include "characters/CharacterEnterTrigger.h"

#include "core/pool/Cache.h"
#include "core/types/IAttackable.h"
#include "core/types/ITargetable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void CharacterEnterTrigger::Awake() {
  owner = gameObject()->GetComponentInParent<IAttackable>();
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
  if (!t || t->Party() == owner->Party() || t->IsDead()) return nullptr;
  return t;
}

void CharacterEnterTrigger::OnTriggerEnter(eng::Collider& other) {
  if (ITargetable* t = Hostile(other)) owner->AddTarget(t);
}

// Leaving is checked without the party and life test: a target whose party changed inside the
// volume, or that died there, must not stay listed.
void CharacterEnterTrigger::OnTriggerExit(eng::Collider& other) {
  if (disable || !owner || !ownerHolder_) return;
  if (ITargetable* t = Cache::GetTargetableComponent(&other)) owner->RemoveTarget(t);
}
