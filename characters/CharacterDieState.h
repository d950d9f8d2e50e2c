#pragma once
// Dead: the death animation plays; nothing else happens until a revive.
#include "characters/ShooterCharacter.h"

class CharacterDieState : public IState<ShooterCharacter> {
 public:
  void OnEnter(ShooterCharacter& c) override { c.ChangeAnim("Death"); }
  void OnExecute(ShooterCharacter&) override {}
  void OnExit(ShooterCharacter&) override {}
};
