/*
 * Wears a prop down hit by hit, then breaks it and removes it from the level.
 */
#include "characters/Obstacles.h"

#include "characters/BaseDestructableObject.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void Obstacles::TakeDamage(int damage) {
  // Keeps the breaking to a single run when more hits arrive after the fatal one.
  if (isDead) return;
  currentHp -= damage;
  eng::Log::Debug("battle", Name() + ": take " + std::to_string(damage) + " damage, hp left: " + std::to_string(currentHp));
  if (currentHp > 0) return;
  currentHp = 0;
  isDead = true;
  // Must precede Destroy, so that the pieces can detach first.
  if (auto* pieces = gameObject()->GetComponent<BaseDestructableObject>()) pieces->OnDestruction();
  LevelManager::Ins()->RemoveSpawnedObject(this, false);
  GetScene()->Destroy(gameObject());
}

void Obstacles::OnRemover() { GetScene()->Destroy(gameObject()); }
