/*
 * Sends a nextbot to a random point and lets it run until it arrives, its time is up or it notices
 * an enemy. Enemies are tested first, so arrival never hides a target.
 */
#include "backroom/BackroomWanderState.h"

#include "backroom/BackroomCharacter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void BackroomWanderState::OnEnter(BackroomCharacter& c) {
  c.ChangeAnim("Run");
  c.ChangeSpeed(SpeedState::Wander);
  moveDuration = eng::Random::Range(3.f, 5.f);
  elapsedTime = 0;
  // With no reachable point around it the nextbot stands and waits instead.
  if (!c.RandomMove()) moveDuration = 0;
}

void BackroomWanderState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.ToAttack(nullptr);
    return;
  }
  if (eng::Transform* sensed = c.NearestTarget()) {
    c.ToChase(sensed);
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  // Whichever comes first ends the run: a point reached after 2 s isn't held until a moveDuration
  // of 4.
  if (elapsedTime >= moveDuration || c.IsDestination()) c.ToWait();
}
