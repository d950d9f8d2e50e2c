#pragma once
// Desktop and gamepad controls of vehicles, as one rebindable action map "Vehicle":
//   Throttle W / right trigger, Brake S / left trigger, Steer A-D / left stick x,
//   Handbrake Space / A button, Stick W-A-S-D / left stick (tanks and planes),
//   RollLeft Q / left shoulder, RollRight E / right shoulder, Boost Left Shift / B button,
//   Board V / Y button (the HUD's Drive button on foot, its Exit button while driving),
//   Look right stick (turns the drive camera and the plane as a drag on the screen does).
// Fire is each armed vehicle's own binding (VehicleFireInput). The HUD bridges read these
// values together with the on-screen controls, so both feed the same four input events.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class InputActionMap;
}

class VehicleKeys : public eng::Component {
 public:
  VehicleKeys();
  ~VehicleKeys() override;

  float Throttle() const;
  float Brake() const;
  float Steer() const;
  float Handbrake() const;
  eng::Vec2 Stick() const;
  bool RollLeft() const;
  bool RollRight() const;
  bool Boost() const;
  /// The gamepad's look stick, x right and y up.
  eng::Vec2 Look() const;

  eng::InputActionMap& Actions() { return *map_; }
  /// The keys' object in the scene, or nullptr.
  static VehicleKeys* Find();

  void Awake() override;

 private:
  void OnBoard();
  std::unique_ptr<eng::InputActionMap> map_;
};
