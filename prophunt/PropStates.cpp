/*
 * Moves a computer prop between hiding and running, with each state's OnExecute picking the next
 * state through ChangeState. Hiding copies the nearest hideable object and walks to it; with
 * nothing to copy, the prop runs. A finished run leads to another run while active enemies are in
 * range, otherwise back to hiding.
 */
#include "prophunt/PropStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "prophunt/AIProp.h"
#include "prophunt/HideObj.h"

void PropIdleState::OnEnter(AIProp& p) {
  p.isTransformation = false;
  p.IsMoving = true;
  p.ChangeSpeed(eng::Random::Range(3.f, 6.f));
}

void PropIdleState::OnExecute(AIProp& p) {
  if (!p.isTransformation) {
    eng::Transform* seen = p.NearestTarget();
    HideObj* model = seen ? seen->gameObject()->GetComponentInParent<HideObj>() : nullptr;
    if (!model) {
      p.ChangeState(std::make_unique<PropRunState>());
      return;
    }
    // Happens once per entry: the flag set below makes later calls skip the search and only wait
    // for arrival.
    p.CloneObject(*model->gameObject());
    p.isTransformation = true;
    p.SetDestination(model->transform().Position());
    return;
  }
  if (p.IsMoving && p.IsDestination()) {
    p.IsMoving = false;
    p.StopMoving();
  }
}

void PropRunState::OnEnter(AIProp& p) {
  moveDuration = eng::Random::Range(1.f, 5.f);
  elapsedTime = 0;
  p.RandomMove();
  p.IsMoving = true;
}

void PropRunState::OnExecute(AIProp& p) {
  elapsedTime += eng::Time::DeltaTime();
  if (elapsedTime < moveDuration && !p.IsDestination()) return;
  // Drop enemies that are gone (a hunter cleared with the field).
  auto& list = p.InRangeEnemies;
  std::erase_if(list, [](const auto& h) { return !h.Get() || !h.Get()->ActiveInHierarchy(); });
  if (!list.empty()) {
    p.ChangeState(std::make_unique<PropRunState>());
    p.ChangeSpeed(10);
  } else {
    p.ChangeState(std::make_unique<PropIdleState>());
    p.ChangeSpeed(3.5f);
  }
}
