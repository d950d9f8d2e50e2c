#pragma once
// The five states of a backroom nextbot. Each is made afresh at a transition and holds its
// own per-visit figures; the first applicable rule of each Execute wins.
#include "core/types/IState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}
class BackroomCharacter;

/// Stands (or, as a guard, walks back to its post) for 1 to 4 s, then wanders.
class BackroomWaitState : public IState<BackroomCharacter> {
 public:
  float waitTime = 0, elapsedTime = 0;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}

 private:
  bool atPost_ = false;
};

/// Runs to a random point for 3 to 5 s, then waits.
class BackroomWanderState : public IState<BackroomCharacter> {
 public:
  float moveDuration = 0, elapsedTime = 0;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};

/// Follows a target's live position for 3 to 5 s, sensed or not.
class BackroomChaseState : public IState<BackroomCharacter> {
 public:
  explicit BackroomChaseState(eng::Transform* target);
  eng::Handle<eng::GameObject> m_Target;
  float chaseTime = 0, elapsedTime = 0;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};

/// Knows where the player is and goes there at hunting speed.
class BackroomHuntState : public IState<BackroomCharacter> {
 public:
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};

/// Stands and bites while a target is in range, then resumes the chase (or wanders).
class BackroomAttackState : public IState<BackroomCharacter> {
 public:
  explicit BackroomAttackState(eng::Transform* resume);
  eng::Handle<eng::GameObject> m_Target;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};
