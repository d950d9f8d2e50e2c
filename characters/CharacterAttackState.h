#pragma once
// Attack: stand and hit the nearest hostile while one is in range (the cooldown paces the hits).
#include "characters/ShooterCharacter.h"

class CharacterAttackState : public IState<ShooterCharacter> {
 public:
  void OnEnter(ShooterCharacter& c) override;
  void OnExecute(ShooterCharacter& c) override;
  void OnExit(ShooterCharacter& c) override;
};
