/*
 * Keeps a hunting nextbot in pursuit of the player on every execute, and turns to the attack when
 * an enemy is in range.
 */
#include "backroom/BackroomHuntState.h"

#include "backroom/BackroomCharacter.h"

void BackroomHuntState::OnEnter(BackroomCharacter& c) {
  c.ChangeAnim("Run");
  c.ChangeSpeed(SpeedState::Hunt);
}

void BackroomHuntState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.HuntPlayer();
    c.ToAttack(nullptr);
    return;
  }
  c.HuntPlayer();
}
