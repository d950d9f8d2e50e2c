#pragma once
// Joins the HUD's car, tank and plane layouts to the vehicles once the HUD exists: the input
// bridges with their pedals, steering wheel, sticks and buttons, the fire buttons to the
// vehicles' fire binding, and the speed read-outs of the driven vehicle. While a vehicle layout
// shows, the on-foot weapon slots are hidden.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIGameplay;
class Vehicle;
class VehicleKeys;

class VehicleHudLink : public eng::Component {
 public:
  eng::Handle<VehicleKeys> keys;

  /// The vehicle being driven, or nullptr.
  static Vehicle* DrivenVehicle();
  /// Adds the bridges to the HUD's layouts (once per HUD).
  void Attach(UIGameplay& hud);
  void Update() override;

 private:
  eng::Handle<UIGameplay> attached_;
  bool slotsHidden_ = false;
};
