/*
 * Stops the character, then asks for an attack on each execution until nothing is in range.
 */
#include "characters/CharacterAttackState.h"

#include "characters/CharacterIdleState.h"

void CharacterAttackState::OnEnter(ShooterCharacter& c) {
  c.StopMoving();
  if (c.PlaysFightAnimation()) c.WaitAndChangeAnim("Fight");
}

void CharacterAttackState::OnExecute(ShooterCharacter& c) {
  if (c.IsHavingEnemyInRange())
    c.AttackNearestTarget();
  else
    c.ChangeState(std::make_unique<CharacterIdleState>());
}

// Cancels the pending waits so a late "Fight" cannot override the next state's animation.
void CharacterAttackState::OnExit(ShooterCharacter& c) {
  c.StopChangeAnim();
  c.StopWaitAnim();
  c.StopAttack();
}
