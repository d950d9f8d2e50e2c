#pragma once
// Binds the player's controls to the character: keyboard and mouse (WASD, mouse look with the
// pointer captured, Space jump, Left Ctrl crouch, Left Shift run, left mouse fire, right mouse
// aim, R reload, 1-9 weapons, wheel to cycle, F fly, Escape frees the pointer), a gamepad
// (left stick move, right stick look, right trigger fire, left trigger aim) and the touch
// controls' on-screen values ("Move", "Fire", "Aim", "Jump", "Fly", "Crouch", "Reload").
#include <array>
#include <memory>

#include "core/types/WeaponType.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class InputActionMap;
}
class Character;

class PlayerInput : public eng::Component {
 public:
  eng::Handle<Character> character;
  /// Keys 1-9 select weapons (the sandbox body); off where a HUD owns weapon choice (the
  /// backroom body, whose HUD takes the main-gun key itself).
  bool numberKeysSelectWeapons = true;

  PlayerInput();
  ~PlayerInput() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// The action map (for rebinding screens and tests).
  eng::InputActionMap& Actions() { return *map_; }
  /// The weapon types keys 1-9 select.
  static const std::array<WeaponType, 9>& NumberKeyWeapons();

 private:
  void Bind();
  std::unique_ptr<eng::InputActionMap> map_;
  bool wasMenu_ = true;
};
