/*
 * Drives a nextbot's behaviour as a set of states that read the character's senses each frame and
 * ask it to change state. Attack range is tested before sight, and sight before timers, so a timer
 * can't pull a nextbot away from a target it could bite. A transition is followed by a return,
 * which keeps a later rule from asking for a second one in the same frame. Targets are held
 * through handles, so an object that has gone reads as no target.
 */
#include "backroom/BackroomStates.h"

#include "backroom/BackroomCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
eng::Transform* TransformOf(const eng::Handle<eng::GameObject>& h) {
  eng::GameObject* go = h.Get();
  return go ? &go->transform() : nullptr;
}
}  // namespace

// --- wait ---

void BackroomWaitState::OnEnter(BackroomCharacter& c) {
  // A guard draws no waiting time, because OnExecute returns before the timer for guards; it stays
  // until it senses something.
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
      // The flag starts false in every new wait state, so a guard coming back from a chase turns
      // to its post's heading again.
      atPost_ = true;
      c.ResetRotate();
      c.ChangeAnim("Idle");
    }
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  if (elapsedTime >= waitTime) c.ToWander();
}

// --- wander ---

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
  // A moveDuration of 0, set when no move was possible, is met on the first frame and leads
  // straight to waiting.
  if (elapsedTime >= moveDuration || c.IsDestination()) c.ToWait();
}

// --- chase ---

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
  eng::Transform* target = TransformOf(m_Target);
  // The destination is renewed each frame because the target moves. Once the target is gone, the
  // nextbot keeps heading for the last position given.
  if (target) c.SetDestination(target->Position());
  if (c.IsHavingEnemyInRange()) {
    c.ToAttack(target);
    return;
  }
  eng::Transform* sensed = c.NearestTarget();
  // A different nearest target starts a new chase with a fresh timer. While the nearest one is the
  // target itself, the timer runs on.
  if (sensed && sensed != target) {
    c.ToChase(sensed);
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  // With a chaseTime of 4 s, a target lost from sight after 1 s is still followed for the other 3.
  // If something is sensed at the end the chase is renewed, otherwise the nextbot waits.
  if (elapsedTime >= chaseTime) {
    if (sensed)
      c.ToChase(sensed);
    else
      c.ToWait();
  }
}

// --- hunt ---

void BackroomHuntState::OnEnter(BackroomCharacter& c) {
  c.ChangeAnim("Run");
  c.ChangeSpeed(SpeedState::Hunt);
}

// There is no timer and no sight test here, so within this state an enemy in range is the one
// thing that ends the hunt.
void BackroomHuntState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    c.HuntPlayer();
    c.ToAttack(nullptr);
    return;
  }
  c.HuntPlayer();
}

// --- attack ---

BackroomAttackState::BackroomAttackState(eng::Transform* resume) {
  if (resume) m_Target = resume->gameObject();
}

void BackroomAttackState::OnEnter(BackroomCharacter& c) { c.StopMoving(); }

void BackroomAttackState::OnExecute(BackroomCharacter& c) {
  if (c.IsHavingEnemyInRange()) {
    // This runs on every frame spent in range and the state keeps no timer, so any pause between
    // bites has to come from the character.
    c.AttackNearest();
    return;
  }
  if (eng::Transform* resume = TransformOf(m_Target))
    c.ToChase(resume);
  else
    c.ToWander();
}
