/*
 * Gathers the keyboard and gamepad controls for driving into one action map, which the vehicle
 * input bridges can read as plain values. The constructor creates every action, and the getters
 * look them up by the same names. Awake adds the one control that acts by itself: a press of
 * "Board" goes to OnBoard, which clicks whichever boarding button the HUD shows. The other actions
 * are polled and change nothing on their own.
 */
#include "vehicles/VehicleKeys.h"

#include <algorithm>

#include "core/game/GameManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputActionMap.h"

using eng::ActionType;

VehicleKeys::VehicleKeys() : map_(std::make_unique<eng::InputActionMap>("Vehicle")) {
  auto& throttle = map_->Add("Throttle", ActionType::Button);
  throttle.AddBinding("<Keyboard>/W");
  throttle.AddBinding("<Gamepad>/righttrigger");
  auto& brake = map_->Add("Brake", ActionType::Button);
  brake.AddBinding("<Keyboard>/S");
  brake.AddBinding("<Gamepad>/lefttrigger");
  auto& steer = map_->Add("Steer", ActionType::Axis);
  steer.AddAxisComposite("<Keyboard>/A", "<Keyboard>/D");
  steer.AddBinding("<Gamepad>/leftx");
  map_->Add("Handbrake", ActionType::Button).AddBinding("<Keyboard>/Space");
  map_->Find("Handbrake")->AddBinding("<Gamepad>/a");
  // W, A, S and D feed this action as well as Throttle, Brake and Steer, so one key press shows up
  // in both forms and the reader picks the form it needs.
  auto& stick = map_->Add("Stick", ActionType::Vector2);
  stick.AddVector2Composite("<Keyboard>/W", "<Keyboard>/S", "<Keyboard>/A", "<Keyboard>/D");
  stick.AddBinding("<Gamepad>/leftStick");
  map_->Add("RollLeft", ActionType::Button).AddBinding("<Keyboard>/Q");
  map_->Find("RollLeft")->AddBinding("<Gamepad>/leftshoulder");
  map_->Add("RollRight", ActionType::Button).AddBinding("<Keyboard>/E");
  map_->Find("RollRight")->AddBinding("<Gamepad>/rightshoulder");
  map_->Add("Boost", ActionType::Button).AddBinding("<Keyboard>/Left Shift");
  map_->Find("Boost")->AddBinding("<Gamepad>/b");
  map_->Add("Look", ActionType::Vector2).AddBinding("<Gamepad>/rightStick");
  auto& board = map_->Add("Board", ActionType::Button);
  board.AddBinding("<Keyboard>/V");
  board.AddBinding("<Gamepad>/y");
}

VehicleKeys::~VehicleKeys() = default;

void VehicleKeys::Awake() {
  // The callback is stored in the action and captures a handle, not this, so it checks that the
  // component is still there before calling it.
  eng::Handle<VehicleKeys> self(this);
  // Started fires once per press, so holding the key doesn't board and leave over and over.
  map_->Find("Board")->On(eng::ActionPhase::Started, [self](const eng::InputAction&) {
    if (VehicleKeys* k = self.Get()) k->OnBoard();
  });
}

void VehicleKeys::OnBoard() {
  // Outside play there is nothing to board: the main menu, a missing UI or a hidden HUD makes the
  // key do nothing.
  if (GameManager::IsState(GameState::MainMenu) || !UIManager::Exists()) return;
  UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>();
  if (!hud || !hud->gameObject()->ActiveInHierarchy()) return;
  // The key does what the shown button does, through that button.
  for (eng::ui::Button* b : {hud->btnExit.Get(), hud->btnDrive.Get()})
    if (b && b->gameObject()->ActiveInHierarchy()) {
      b->onClick.Invoke();
      // One press clicks one button, with exit tried before drive. Without this return, a click
      // that leaves a vehicle and brings up the drive button could board it again at once.
      return;
    }
}

// Searches the active scene on each call and gives null when there is no scene or no such
// component, so callers should keep the result and test it.
VehicleKeys* VehicleKeys::Find() {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  return scene ? scene->FindObjectOfType<VehicleKeys>() : nullptr;
}

namespace {
float Axis(const eng::InputActionMap& m, const char* name) {
  const eng::InputAction* a = m.Find(name);
  // A missing or disabled action reads as 0, the same as a control at rest.
  return a && a->IsEnabled() ? a->ReadAxis() : 0.f;
}
}  // namespace

// The clamp keeps the value in the range the driving inputs use, whatever the bound device
// reports: 1.2 becomes 1 and -0.1 becomes 0.
float VehicleKeys::Throttle() const { return std::clamp(Axis(*map_, "Throttle"), 0.f, 1.f); }
float VehicleKeys::Brake() const { return std::clamp(Axis(*map_, "Brake"), 0.f, 1.f); }
// Steering keeps its sign, so its range runs from -1 to 1 instead of starting at 0.
float VehicleKeys::Steer() const { return std::clamp(Axis(*map_, "Steer"), -1.f, 1.f); }
float VehicleKeys::Handbrake() const { return std::clamp(Axis(*map_, "Handbrake"), 0.f, 1.f); }
// Gives both axes at once, and zero on both when the action isn't in the map. The length isn't
// limited here.
eng::Vec2 VehicleKeys::Stick() const {
  const eng::InputAction* a = map_->Find("Stick");
  return a ? a->ReadVector2() : eng::Vec2(0);
}
eng::Vec2 VehicleKeys::Look() const {
  const eng::InputAction* a = map_->Find("Look");
  return a ? a->ReadVector2() : eng::Vec2(0);
}
// These three are on or off, with no partial value. Their lookups aren't checked for null, so the
// names must stay those added in the constructor.
bool VehicleKeys::RollLeft() const { return map_->Find("RollLeft")->IsPressed(); }
bool VehicleKeys::RollRight() const { return map_->Find("RollRight")->IsPressed(); }
bool VehicleKeys::Boost() const { return map_->Find("Boost")->IsPressed(); }
