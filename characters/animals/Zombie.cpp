/*
 * Gives zombies their own attack and an immediate revival in place of the armed character's. Both
 * work on state inherited from ShooterCharacter, with figures from zombieStat.
 */
#include "characters/animals/Zombie.h"

#include <memory>

#include "characters/BaseAttackHandler.h"
#include "characters/BattleManager.h"
#include "characters/CharacterIdleState.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void Zombie::Attack(ITargetable* target) {
  // While canAttack is false the call does nothing, so callers may try every frame.
  if (!target || !canAttack) return;
  eng::Log::Info("zombie fight");
  ChangeAnim("Fight");
  FaceHorizontally(target->Tf().Position());
  if (BaseAttackHandler* h = attackHandler.Get()) h->Attack(target, Atk());
  canAttack = false;
}

void Zombie::OnResurrection() {
  isDead = false;
  // Hp() is the zombie's fixed figure, so a pig zombie returns with 150.
  currentHp = Hp();
  if (BattleManager* b = BattleManager::Ins()) b->AddCharacter(this);
  ChangeState(std::make_unique<CharacterIdleState>());
  if (eng::Collider* c = mainCollider.Get()) c->SetTrigger(false);
}
