#pragma once
// Base of the trigger volumes a player body carries (the vehicle reach, the backroom trigger):
// the body's volume forwards what it enters and leaves to these two operations.
#include "engine/core/Component.h"

namespace eng {
class Collider;
}

class BasePlayerTrigger : public eng::Component {
 public:
  /// Another collider entered this volume; the base does nothing.
  virtual void TriggerEnter(eng::Collider& other) { (void)other; }
  /// Another collider left this volume; the base does nothing.
  virtual void TriggerExit(eng::Collider& other) { (void)other; }

  void OnTriggerEnter(eng::Collider& other) override { TriggerEnter(other); }
  void OnTriggerExit(eng::Collider& other) override { TriggerExit(other); }
};
