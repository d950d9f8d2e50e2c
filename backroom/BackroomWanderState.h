#pragma once
// A backroom nextbot's wander state (made afresh at each transition).
#include "core/types/IState.h"

class BackroomCharacter;

/// Runs to a random point for 3 to 5 s, then waits.
class BackroomWanderState : public IState<BackroomCharacter> {
 public:
  float moveDuration = 0, elapsedTime = 0;
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};
