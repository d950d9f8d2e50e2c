#pragma once
// A backroom nextbot's hunt state (made afresh at each transition).
#include "core/types/IState.h"

class BackroomCharacter;

/// Knows where the player is and goes there at hunting speed.
class BackroomHuntState : public IState<BackroomCharacter> {
 public:
  void OnEnter(BackroomCharacter& c) override;
  void OnExecute(BackroomCharacter& c) override;
  void OnExit(BackroomCharacter&) override {}
};
