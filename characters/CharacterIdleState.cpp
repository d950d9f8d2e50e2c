/*
 * Chooses the next action on each execution: attack if something is in range, otherwise walk,
 * otherwise stay idle.
 */
#include "characters/CharacterIdleState.h"

#include "characters/BattleManager.h"
#include "characters/CharacterAttackState.h"
#include "characters/CharacterMoveState.h"

void CharacterIdleState::OnEnter(ShooterCharacter& c) { c.WaitAndChangeAnim("Idle"); }

void CharacterIdleState::OnExecute(ShooterCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.ChangeState(std::make_unique<CharacterAttackState>());
    return;
  }
  BattleManager* battle = BattleManager::Ins();
  ITargetable* target = battle ? battle->GetNearestTarget(&c) : nullptr;
  if (!target) return;
  // Set here because the move state refreshes the destination itself only while exactly one ally
  // is listed.
  c.SetDestination(target->Tf().Position());
  c.ChangeState(std::make_unique<CharacterMoveState>(target));
}

void CharacterIdleState::OnExit(ShooterCharacter& c) { c.StopChangeAnim(); }
