#pragma once
// A backroom nextbot's wait state (made afresh at each transition).
#include "core/types/IState.h"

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
