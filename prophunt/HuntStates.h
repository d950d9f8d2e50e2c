#pragma once
// The computer hunter's three states: idle until the hunt runs, find (roam to random points),
// attack (face and shoot what the sensor sees).
#include "core/types/IState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AIHunt;
namespace eng {
class Transform;
}

class HuntIdleState : public IState<AIHunt> {
 public:
  void OnEnter(AIHunt& h) override;
  void OnExecute(AIHunt& h) override;
  void OnExit(AIHunt&) override {}
};

class HuntFindState : public IState<AIHunt> {
 public:
  float moveDuration = 0;
  float elapsedTime = 0;
  void OnEnter(AIHunt& h) override;
  void OnExecute(AIHunt& h) override;
  void OnExit(AIHunt&) override {}
};

class HuntAttackState : public IState<AIHunt> {
 public:
  explicit HuntAttackState(eng::Transform* target);
  eng::Handle<eng::GameObject> m_Target;
  void OnEnter(AIHunt& h) override;
  void OnExecute(AIHunt& h) override;
  void OnExit(AIHunt&) override {}
};
