#pragma once
// The car controls' bridge: each frame it posts InputThrottle, InputBrake, InputHandBrake and
// InputSteering from the held pedals and the steering wheel, or from the keys when they give
// more.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PressButton;
class ButtonVolant;
class VehicleKeys;

class CarInputHandle : public eng::Component {
 public:
  eng::Handle<PressButton> buttonThrottle, buttonBrake, buttonHandBrake;
  eng::Handle<ButtonVolant> buttonVolant;
  eng::Handle<VehicleKeys> keys;

  void Update() override;
};
