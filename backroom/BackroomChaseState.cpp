/*
 * Steers at the target anew in each step, attacks once an enemy is in range, and otherwise lets
 * the sensor decide whether to switch, renew or give up.
 */
#include "backroom/BackroomChaseState.h"

#include "backroom/BackroomCharacter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

BackroomChaseState::BackroomChaseState(eng::Transform* target) {
  if (target) m_Target = target->gameObject();
}

void BackroomChaseState::OnEnter(BackroomCharacter& c) {
  c.ChangeAnim("Run");
  c.ChangeSpeed(SpeedState::Chase);
  chaseTime = eng::Random::Range(3.f, 5.f);
  elapsedTime = 0;
}

void BackroomChaseState::OnExecute(BackroomCharacter& c) {
  eng::Transform* target = BackroomCharacter::TransformOf(m_Target);
  if (target) c.SetDestination(target->Position());
  if (c.IsHavingEnemyInRange()) {
    c.ToAttack(target);
    return;
  }
  eng::Transform* sensed = c.NearestTarget();
  // Another sensed target gets a new state and a full timer; the same one lets the current count
  // run out.
  if (sensed && sensed != target) {
    c.ToChase(sensed);
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  if (elapsedTime >= chaseTime) {
    if (sensed)
      c.ToChase(sensed);
    else
      c.ToWait();
  }
}
