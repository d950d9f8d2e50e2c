/*
 * Turns a textual control path into a device, a kind and a code, then reads that control through
 * Input or OnScreenControls as a two-component value. Parse sets only what the control needs;
 * fields it leaves alone keep the header's defaults, such as Kind::Button. Read and
 * PressedThisFrame branch on device and kind, which decide how code_ is to be cast, so the three
 * must be set together.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"

namespace eng {

std::optional<ControlPath> ControlPath::Parse(const std::string& path) {
  // For "<Keyboard>/W" close is 9, so dev takes the 8 characters from 1 ("Keyboard") and ctl
  // starts at 11 ("W").
  size_t close = path.find(">/");
  if (path.empty() || path[0] != '<' || close == std::string::npos) return std::nullopt;
  std::string dev = path.substr(1, close - 1), ctl = path.substr(close + 2);
  if (ctl.empty()) return std::nullopt;
  ControlPath p;
  p.text_ = path;
  if (dev == "Keyboard") {
    SDL_Scancode sc = Input::ScancodeFromName(ctl);
    if (sc == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    p.device_ = Device::Keyboard;
    p.kind_ = Kind::Button;
    p.code_ = sc;
  } else if (dev == "Mouse") {
    // The three buttons leave kind_ at its default, Button; only delta and scroll change it.
    p.device_ = Device::Mouse;
    if (ctl == "leftButton") p.code_ = SDL_BUTTON_LEFT;
    else if (ctl == "rightButton") p.code_ = SDL_BUTTON_RIGHT;
    else if (ctl == "middleButton") p.code_ = SDL_BUTTON_MIDDLE;
    else if (ctl == "delta") p.kind_ = Kind::Delta;
    else if (ctl == "scroll") p.kind_ = Kind::Scroll;
    else return std::nullopt;
  } else if (dev == "Gamepad") {
    p.device_ = Device::Gamepad;
    // Must come before the button lookup: SDL compares button names without regard to case, so
    // "leftStick" would otherwise match the stick's click button, "leftstick".
    if (ctl == "leftStick" || ctl == "rightStick") {
      p.kind_ = Kind::Stick;
      p.code_ = ctl == "leftStick" ? 0 : 1;
    } else if (SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(ctl.c_str());
               b != SDL_CONTROLLER_BUTTON_INVALID) {
      p.kind_ = Kind::Button;
      p.code_ = b;
    } else if (SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(ctl.c_str());
               a != SDL_CONTROLLER_AXIS_INVALID) {
      p.kind_ = Kind::Axis;
      p.code_ = a;
    } else {
      return std::nullopt;
    }
  } else if (dev == "OnScreen") {
    // Any non-empty name is accepted; until a widget writes it, the control reads (0,0).
    p.device_ = Device::OnScreen;
    p.kind_ = Kind::Value;
    p.name_ = ctl;
  } else {
    return std::nullopt;
  }
  return p;
}

Vec2 ControlPath::Read() const {
  // A key or button pressed and released within one frame (a quick tap between two slow
  // frames) reads as pressed for that frame, so the action still starts and then ends.
  switch (device_) {
    case Device::Keyboard:
      return Vec2(Input::GetKey(SDL_Scancode(code_)) || Input::GetKeyDown(SDL_Scancode(code_)) ? 1.f : 0.f, 0);
    case Device::Mouse:
      if (kind_ == Kind::Delta) return Input::MouseDelta();
      if (kind_ == Kind::Scroll) return Input::MouseWheel();
      return Vec2(Input::GetMouseButton(code_) || Input::GetMouseButtonDown(code_) ? 1.f : 0.f, 0);
    case Device::Gamepad:
      if (kind_ == Kind::Button) {
        auto b = SDL_GameControllerButton(code_);
        return Vec2(Input::GetGamepadButton(b) || Input::GetGamepadButtonDown(b) ? 1.f : 0.f, 0);
      }
      // A lone axis is passed on with its sign unchanged, so "lefty" still counts down as
      // positive, unlike the y of "leftStick" below.
      if (kind_ == Kind::Axis) return Vec2(Input::GetGamepadAxis(SDL_GameControllerAxis(code_)), 0);
      // Sticks report y down; actions use y up like the on-screen joystick.
      if (code_ == 0)
        return Vec2(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), -Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY));
      return Vec2(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX), -Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTY));
    case Device::OnScreen: return OnScreenControls::Get(name_);
  }
  return Vec2(0);
}

bool ControlPath::PressedThisFrame() const {
  // On-screen controls have Kind::Value, so they too return false here, even when a widget acts as
  // a button.
  if (kind_ != Kind::Button) return false;
  switch (device_) {
    case Device::Keyboard: return Input::GetKeyDown(SDL_Scancode(code_));
    case Device::Mouse: return Input::GetMouseButtonDown(code_);
    case Device::Gamepad: return Input::GetGamepadButtonDown(SDL_GameControllerButton(code_));
    default: return false;
  }
}

}  // namespace eng
