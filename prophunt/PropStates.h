#pragma once
// The computer prop's two states: idle (disguise as the first hideable object seen and stand
// beside it) and run (bursts of 1 to 5 s to random points, repeated while enemies are near).
#include "core/types/IState.h"

class AIProp;

class PropIdleState : public IState<AIProp> {
 public:
  void OnEnter(AIProp& p) override;
  void OnExecute(AIProp& p) override;
  void OnExit(AIProp&) override {}
};

class PropRunState : public IState<AIProp> {
 public:
  float moveDuration = 0;
  float elapsedTime = 0;
  void OnEnter(AIProp& p) override;
  void OnExecute(AIProp& p) override;
  void OnExit(AIProp&) override {}
};
