#pragma once
// Values written by on-screen widgets (joysticks, touch buttons) that input actions can bind
// to as "<OnScreen>/NAME", so a touch control and a key drive the same action.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class OnScreenControls {
 public:
  /// Sets a control's value (a button writes (1,0) or (0,0); a stick its vector).
  static void Set(std::string_view name, Vec2 value);
  /// The control's value; (0,0) for a control never written.
  static Vec2 Get(std::string_view name);
  /// Forgets every control (tests).
  static void Clear();
};

}  // namespace eng
