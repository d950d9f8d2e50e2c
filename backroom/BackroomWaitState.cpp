/*
 * Keeps a nextbot in place until it senses an enemy or its waiting time runs out. Guards walk back
 * to their post instead and have no time limit, so for them a sensed or reachable enemy is the way
 * out.
 */
#include "backroom/BackroomWaitState.h"

#include "backroom/BackroomCharacter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void BackroomWaitState::OnEnter(BackroomCharacter& c) {
  if (c.IsWaitType()) {
    c.ReturnToSpawnPoint();
    return;
  }
  c.StopMoving();
  c.ChangeAnim("Idle");
  waitTime = eng::Random::Range(1.f, 4.f);
  elapsedTime = 0;
}

void BackroomWaitState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.ToAttack(nullptr);
    return;
  }
  if (eng::Transform* sensed = c.NearestTarget()) {
    c.ToChase(sensed);
    return;
  }
  if (c.IsWaitType()) {
    // At its post the guard takes the post's heading once and stands there.
    if (!atPost_ && c.IsDestination()) {
      atPost_ = true;
      c.ResetRotate();
      c.ChangeAnim("Idle");
    }
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  // With a waitTime of 2.5, wandering begins on the first frame whose summed frame times reach 2.5
  // s.
  if (elapsedTime >= waitTime) c.ToWander();
}
