#pragma once
// A backroom nextbot's chase state (made afresh at each transition).
#include "core/types/IState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}
class BackroomCharacter;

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
