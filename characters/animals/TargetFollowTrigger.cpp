/*
 * Keeps an animal's chase list in step with what is inside its chase volume. Enter adds and exit
 * removes, both through the targetable found for the collider, and the animal's states read the
 * list.
 */
#include "characters/animals/TargetFollowTrigger.h"

#include "characters/animals/Animal.h"
#include "core/pool/Cache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void TargetFollowTrigger::Awake() {
  if (!owner) owner = gameObject()->GetComponentInParent<Animal>();
  if (!owner) eng::Log::Warning(Name() + " follow trigger without an animal");
}

void TargetFollowTrigger::OnTriggerEnter(eng::Collider& other) {
  Animal* a = owner.Get();
  if (!a) return;
  ITargetable* t = Cache::GetTargetableComponent(&other);
  // Party and life are tested only at this moment, on entry.
  if (t && t->Party() != a->Party() && !t->IsDead()) a->AddFollowable(t);
}

void TargetFollowTrigger::OnTriggerExit(eng::Collider& other) {
  Animal* a = owner.Get();
  if (!a) return;
  if (ITargetable* t = Cache::GetTargetableComponent(&other)) a->RemoveFollowable(t);
}
