#pragma once
// A key's trigger: the backroom body (a collider tagged "Player" carrying the body's trigger
// behaviour) takes it while the round runs; it counts once.
#include "engine/core/Component.h"

class BackroomKey : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  /// The pick-up as the trigger makes it; false when refused.
  bool TryCollect(eng::GameObject& by);

 private:
  bool collected_ = false;
};
