#pragma once
// Speed hook of a ridden or driven body (the ridable worm's animation follows its drivetrain).
// The vehicle switches it on when boarded and off when left.
#include "engine/core/Component.h"

class BaseSpeedControl : public eng::Component {
 public:
  /// Called by the vehicle when the player boards it.
  void EnableSpeedChange() { enableSpeedChange = true; }
  /// Called by the vehicle when the player leaves it.
  void DisableSpeedChange() { enableSpeedChange = false; }
  bool IsSpeedChangeEnabled() const { return enableSpeedChange; }

 protected:
  BaseSpeedControl() = default;
  /// True while the body is driven: derived hooks act only then.
  bool enableSpeedChange = false;
};
