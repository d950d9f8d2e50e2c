/*
 * Drives an animal between idling, wandering, chasing and attacking, one OnExecute per frame. Idle
 * and Move alternate on random timers and both look for a fight through FightOrChase; Follow and
 * Attack fall back to Idle when their target is gone. The states keep only their timers, while
 * target lists, movement and cooldown belong to the Animal passed in.
 */
#include "characters/animals/AnimalStates.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

// Steps 2 and 3 shared by idle and move: fight what is in range, else chase.
void FightOrChase(Animal& a) {
  if (a.IsHavingEnemyInRange()) {
    a.AttackNearestTarget();
    a.ChangeState(std::make_unique<AnimalAttackState>());
  }
  // Deliberately not an else: with a target in both ranges the hit is still made, but Follow
  // replaces Attack. Follow tests the attack range itself on its next run and switches to Attack
  // then.
  if (a.IsFollowingTarget()) a.ChangeState(std::make_unique<AnimalFollowState>());
}

}  // namespace

void AnimalIdleState::OnEnter(Animal& a) {
  a.WaitAndChangeAnim("Idle");
  timer = 0;
  // Drawn anew on each entry, so animals spawned together soon fall out of step.
  idleDuration = eng::Random::Range(kMinIdle, kMaxIdle);
  a.StopMoving();
}

void AnimalIdleState::OnExecute(Animal& a) {
  timer += eng::Time::DeltaTime();
  if (timer > idleDuration) a.ChangeState(std::make_unique<AnimalMoveState>());
  FightOrChase(a);
}

void AnimalMoveState::OnEnter(Animal& a) {
  a.WaitAndChangeAnim("Run");
  timer = 0;
  a.RandomMove();
  moveDuration = eng::Random::Range(kMinMove, kMaxMove);
}

void AnimalMoveState::OnExecute(Animal& a) {
  timer += eng::Time::DeltaTime();
  if (timer >= moveDuration || a.IsDestination()) a.ChangeState(std::make_unique<AnimalIdleState>());
  FightOrChase(a);
}

void AnimalFollowState::OnEnter(Animal& a) {
  a.WaitAndChangeAnim("Run");
  a.SpeedUp();
}

void AnimalFollowState::OnExecute(Animal& a) {
  a.FollowTarget();
  if (a.IsHavingEnemyInRange()) {
    a.AttackNearestTarget();
    a.ChangeState(std::make_unique<AnimalAttackState>());
  }
  if (!a.IsFollowingTarget()) a.ChangeState(std::make_unique<AnimalIdleState>());
}

void AnimalFollowState::OnExit(Animal& a) {
  // Undoes the SpeedUp of OnEnter; without this pairing the chase speed would outlast the chase.
  a.SpeedDown();
  a.StopChangeAnim();
}

void AnimalAttackState::OnExecute(Animal& a) {
  if (a.IsHavingEnemyInRange())
    a.AttackNearestTarget();
  else
    a.ChangeState(std::make_unique<AnimalIdleState>());
}
