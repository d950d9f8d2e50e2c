#pragma once
// A control path that an input action reads, parsed once. Paths:
//   <Keyboard>/KEY          SDL key name: "<Keyboard>/W", "<Keyboard>/Left Ctrl", "<Keyboard>/Space"
//   <Mouse>/leftButton | rightButton | middleButton | delta | scroll
//   <Gamepad>/BUTTON        SDL button names: a b x y back guide start leftstick rightstick
//                           leftshoulder rightshoulder dpup dpdown dpleft dpright
//   <Gamepad>/AXIS          leftx lefty rightx righty lefttrigger righttrigger
//   <Gamepad>/leftStick | rightStick   both axes of a stick as a vector (y up)
//   <OnScreen>/NAME         a value written by an on-screen widget (OnScreenControls)
#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class ControlPath {
 public:
  enum class Device : uint8_t { Keyboard, Mouse, Gamepad, OnScreen };
  enum class Kind : uint8_t { Button, Axis, Stick, Delta, Scroll, Value };

  /// The parsed path, or nothing when it names no known control.
  static std::optional<ControlPath> Parse(const std::string& path);

  /// Current value: a button reads (0|1, 0), an axis (v, 0), a stick, delta or on-screen
  /// control its vector.
  Vec2 Read() const;
  /// True when the control went from rest to pressed this input frame (buttons only).
  bool PressedThisFrame() const;
  const std::string& Text() const { return text_; }
  Device GetDevice() const { return device_; }

 private:
  std::string text_;
  Device device_ = Device::Keyboard;
  Kind kind_ = Kind::Button;
  int code_ = 0;
  std::string name_;  // on-screen control name
};

}  // namespace eng
