#pragma once
// Idle: attack what is in range, else walk towards the nearest hostile of the battle.
#include "characters/ShooterCharacter.h"

class CharacterIdleState : public IState<ShooterCharacter> {
 public:
  void OnEnter(ShooterCharacter& c) override;
  void OnExecute(ShooterCharacter& c) override;
  void OnExit(ShooterCharacter& c) override;
};
