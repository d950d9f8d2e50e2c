#include "characters/LaserDamage.h"

#include "core/pool/Cache.h"
#include "core/types/ITargetable.h"
#include "engine/physics/Collider.h"

void LaserDamage::Count(eng::Collider& other) {
  ITargetable* t = Cache::GetTargetableComponent(&other);
  if (!t || processedObjects.count(t)) return;
  processedObjects.insert(t);
  int& n = objectFrameCount[t];
  if (++n >= frameDelay) {
    n = 0;
    t->TakeDamage(damage);
  }
}

void LaserDamage::OnTriggerExit(eng::Collider& other) {
  if (ITargetable* t = Cache::GetTargetableComponent(&other)) objectFrameCount.erase(t);
}

void LaserDamage::OnDisable() {
  // The beam went off: exits are sent by the physics, but start afresh either way.
  objectFrameCount.clear();
  processedObjects.clear();
}
