#pragma once
// A backroom nextbot's attack state (made afresh at each transition).
#include "core/types/IState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}
class BackroomCharacter;

/// Stands and bites while a target is in range, then resumes the chase (or wanders).
class BackroomAttackState : public IState<BackroomCharacter> {
 public:
  explicit BackroomAttackState(eng::Transform* resume);
  eng::Handle<eng::GameObject> m_Target;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};
