/*
 * Runs a computer hunter as a loop of states that replace themselves: idle leads to find once the
 * game is in PropHunt, find to attack when a target is seen, and attack back to idle when none is
 * left.
 */
#include "prophunt/HuntStates.h"

#include "core/game/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "prophunt/AIHunt.h"

void HuntIdleState::OnEnter(AIHunt& h) {
  h.StopMoving();
  h.ChangeAnim("Idle");
}

void HuntIdleState::OnExecute(AIHunt& h) {
  if (GameManager::IsState(GameState::PropHunt)) h.ChangeState(std::make_unique<HuntFindState>());
}

void HuntFindState::OnEnter(AIHunt& h) {
  moveDuration = eng::Random::Range(5.f, 7.f);
  elapsedTime = 0;
  h.RandomMove();
  h.RandomSpeed();
  h.ChangeAnim("Run");
}

void HuntFindState::OnExecute(AIHunt& h) {
  if (eng::Transform* t = h.NearestTarget()) {
    h.ChangeState(std::make_unique<HuntAttackState>(t));
    // Without the return, the roam check below could replace the attack state with a new find
    // state.
    return;
  }
  elapsedTime += eng::Time::DeltaTime();
  // A fresh find state draws a new point, speed and limit of 5 to 7 seconds, so an unreachable
  // point is given up in time.
  if (elapsedTime >= moveDuration || h.IsDestination()) h.ChangeState(std::make_unique<HuntFindState>());
}

HuntAttackState::HuntAttackState(eng::Transform* target) : m_Target(target ? target->gameObject() : nullptr) {}

void HuntAttackState::OnEnter(AIHunt& h) {
  eng::GameObject* t = m_Target.Get();
  h.Attack(t ? &t->transform() : nullptr);
  h.ChangeAnim("Attack");
  h.StopMoving();
}

void HuntAttackState::OnExecute(AIHunt& h) {
  eng::Transform* t = h.NearestTarget();
  if (!t) {
    h.ChangeState(std::make_unique<HuntIdleState>());
    return;
  }
  m_Target = t->gameObject();
  eng::Vec3 to = t->Position() - h.transform().Position();
  if (glm::length(to) > 1e-4f) h.transform().SetRotation(eng::LookRotation(glm::normalize(to)));
  h.Attack(t);
}
