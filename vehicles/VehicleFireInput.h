#pragma once
// An armed vehicle's own fire binding: left mouse button, F, the gamepad's right trigger and
// the on-screen "VehicleFire" control, as one rebindable input action. It is enabled only
// while the vehicle is driven.
#include <memory>

#include "engine/core/Component.h"

namespace eng {
class InputAction;
class InputActionMap;
}  // namespace eng

class VehicleFireInput : public eng::Component {
 public:
  /// The on-screen control the HUD's fire buttons write.
  static constexpr const char* kOnScreenFire = "VehicleFire";

  VehicleFireInput();
  ~VehicleFireInput() override;
  /// Starts disabled; the vehicle enables it when boarded.
  void Awake() override;
  void SetInputEnabled(bool on);
  bool IsInputEnabled() const;
  eng::InputAction& Fire();
  eng::InputActionMap& Actions() { return *map_; }

 private:
  std::unique_ptr<eng::InputActionMap> map_;
};
