#pragma once
// Move: walk towards one target; re-decide on arrival, after 5 s, when the target dies or
// vanishes, or attack as soon as a hostile is in range. With the player alone on the allied
// side, the walk follows the target every frame.
#include "characters/ShooterCharacter.h"
#include "characters/TargetRef.h"

class CharacterMoveState : public IState<ShooterCharacter> {
 public:
  /// Seconds of walking before the character re-decides.
  static constexpr float kRethinkTime = 5.f;

  explicit CharacterMoveState(ITargetable* target) : _target(target) {}
  void OnEnter(ShooterCharacter& c) override;
  void OnExecute(ShooterCharacter& c) override;
  void OnExit(ShooterCharacter& c) override;

  TargetRef _target;
  float timer = 0;
};
