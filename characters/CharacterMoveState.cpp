#include "characters/CharacterMoveState.h"

#include "characters/BattleManager.h"
#include "characters/CharacterAttackState.h"
#include "characters/CharacterIdleState.h"
#include "engine/core/Time.h"

void CharacterMoveState::OnEnter(ShooterCharacter& c) {
  c.WaitAndChangeAnim("Run");
  timer = 0;
}

// The steps run in order within one frame: a later step still runs after an earlier one
// changed the state, and the last change wins (this object lives until the call returns).
void CharacterMoveState::OnExecute(ShooterCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.AttackNearestTarget();
    c.ChangeState(std::make_unique<CharacterAttackState>());
  }
  ITargetable* target = _target.Get();
  if (!target) {
    c.ChangeState(std::make_unique<CharacterIdleState>());
    return;
  }
  if (target->IsDead()) c.ChangeState(std::make_unique<CharacterIdleState>());
  BattleManager* battle = BattleManager::Ins();
  if (battle && battle->AllyCount() == 1) {
    c.SetDestination(target->Tf().Position());
    return;
  }
  timer += eng::Time::DeltaTime();
  if (timer >= kRethinkTime) c.ChangeState(std::make_unique<CharacterIdleState>());
  if (c.IsDestination()) c.ChangeState(std::make_unique<CharacterIdleState>());
}

void CharacterMoveState::OnExit(ShooterCharacter& c) { c.StopChangeAnim(); }
