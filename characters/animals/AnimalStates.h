#pragma once
// The five states of an animal. Within one frame the steps of a state run in order and the
// last state change wins (a later step still runs after an earlier one changed the state).
#include "characters/animals/Animal.h"

/// Stands for 0.5-2 s, then wanders; attacks what is in range; chases what is in chase range.
class AnimalIdleState : public IState<Animal> {
 public:
  static constexpr float kMinIdle = 0.5f, kMaxIdle = 2.f;
  float timer = 0;
  float idleDuration = 0;
  void OnEnter(Animal& a) override;
  void OnExecute(Animal& a) override;
  void OnExit(Animal& a) override { a.StopChangeAnim(); }
};

/// Wanders to a random walkable point for 3-5 s or until it arrives.
class AnimalMoveState : public IState<Animal> {
 public:
  static constexpr float kMinMove = 3.f, kMaxMove = 5.f;
  float timer = 0;
  float moveDuration = 0;
  void OnEnter(Animal& a) override;
  void OnExecute(Animal& a) override;
  void OnExit(Animal& a) override { a.StopChangeAnim(); }
};

/// Runs after the first target of the chase list, faster for exactly as long as it lasts.
class AnimalFollowState : public IState<Animal> {
 public:
  void OnEnter(Animal& a) override;
  void OnExecute(Animal& a) override;
  void OnExit(Animal& a) override;
};

/// Stands and attacks (the cooldown paces the hits) while anything is in attack range.
class AnimalAttackState : public IState<Animal> {
 public:
  void OnEnter(Animal& a) override { a.StopMoving(); }
  void OnExecute(Animal& a) override;
  void OnExit(Animal&) override {}
};

/// Dead: the death animation plays; nothing else happens until a revive.
class AnimalDieState : public IState<Animal> {
 public:
  void OnEnter(Animal& a) override { a.ChangeAnim("Death"); }
  void OnExecute(Animal&) override {}
  void OnExit(Animal&) override {}
};
