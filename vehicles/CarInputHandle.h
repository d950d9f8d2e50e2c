#pragma once
// The car controls' bridge: each frame it posts InputThrottle, InputBrake, InputHandBrake and
// InputSteering from the held pedals and the steering wheel, or from the keys when they give
// more.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PressButton;
class VehicleKeys;

class CarInputHandle : public eng::Component {
 public:
  eng::Handle<PressButton> buttonThrottle, buttonBrake, buttonHandBrake;
  /// The steering wheel's horizontal value, -1 … 1 (set with the layout's wheel).
  std::function<float()> buttonVolant;
  eng::Handle<VehicleKeys> keys;

  void Update() override;
};
