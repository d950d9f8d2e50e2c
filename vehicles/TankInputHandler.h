#pragma once
// The tank controls' bridge: the stick's forward half is throttle, its back half brake (which
// reverses once stopped), its sideways value steering; posted every frame, zeros at rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Joystick;
}
class VehicleKeys;

class TankInputHandler : public eng::Component {
 public:
  eng::Handle<eng::ui::Joystick> _joystick;
  eng::Handle<VehicleKeys> keys;

  /// Posts the four events for a stick value (x sideways, y forward).
  static void PostStick(eng::Vec2 stick);
  void Update() override;
};
