/*
 * Builds the "Fire" action in the constructor and exposes it through lookups by name, with
 * enabling as the switch between parked and driven.
 */
#include "vehicles/VehicleFireInput.h"

#include "engine/input/InputActionMap.h"

VehicleFireInput::VehicleFireInput() : map_(std::make_unique<eng::InputActionMap>("VehicleFire")) {
  eng::InputAction& fire = map_->Add("Fire", eng::ActionType::Button);
  fire.AddBinding("<Mouse>/leftButton");
  fire.AddBinding("<Keyboard>/F");
  fire.AddBinding("<Gamepad>/righttrigger");
  // The path is built from the constant that the HUD's fire buttons write to, so both sides stay
  // on one name.
  fire.AddBinding(std::string("<OnScreen>/") + kOnScreenFire);
  fire.SetEnabled(false);
}

VehicleFireInput::~VehicleFireInput() = default;

void VehicleFireInput::Awake() { SetInputEnabled(false); }

void VehicleFireInput::SetInputEnabled(bool on) { Fire().SetEnabled(on); }
// The lookup is dereferenced unchecked because the constructor always adds "Fire"; renaming it
// there means renaming it here.
bool VehicleFireInput::IsInputEnabled() const { return map_->Find("Fire")->IsEnabled(); }
eng::InputAction& VehicleFireInput::Fire() { return *map_->Find("Fire"); }
