#pragma once
// The physics gun's move button: an input action "MoveObject" (the HUD's move button through
// the on-screen control of that name, the E key, the middle mouse button) whose press and
// release reach the grab controller as OnStartMove(Started / Canceled). The HUD's move button
// is hooked as soon as the HUD exists. Disabled (a guided rocket is steered), it lets go of
// whatever is held.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sandbox/physgun/ObjectMover.h"

namespace eng {
class InputActionMap;
}

class PhysicsGunInput : public eng::Component {
 public:
  /// The on-screen control the HUD's move button writes.
  static constexpr const char* kControl = "MoveObject";
  /// The grab controller driven (on this object when unset).
  eng::Handle<ObjectMover> mover;

  PhysicsGunInput();
  ~PhysicsGunInput() override;
  /// The action map (for rebinding screens and tests).
  eng::InputActionMap& Actions() { return *map_; }
  /// Gives the sandbox HUD's "moveButton" a hold button writing kControl; true once done (false
  /// while there is no HUD). Called every frame until it succeeds.
  bool HookHudButton();
  bool IsHudHooked() const { return hudHooked_; }

  void Awake() override;
  void OnEnable() override;
  /// Disables the action and releases a held object.
  void OnDisable() override;
  void Update() override;

 private:
  std::unique_ptr<eng::InputActionMap> map_;
  bool hudHooked_ = false;
};
