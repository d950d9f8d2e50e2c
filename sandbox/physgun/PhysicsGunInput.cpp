/*
 * Feeds several bindings into one button action and passes its Started and Canceled phases to
 * ObjectMover. The HUD button does not call the mover itself: its press and release write an
 * on-screen control, which is one of the bindings. Enabling or disabling the component switches
 * every action in the map.
 */
#include "sandbox/physgun/PhysicsGunInput.h"

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/PressButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/OnScreenControls.h"

PhysicsGunInput::PhysicsGunInput() : map_(std::make_unique<eng::InputActionMap>("PhysicsGun")) {}
PhysicsGunInput::~PhysicsGunInput() = default;

void PhysicsGunInput::Awake() {
  if (!mover.Get()) mover = gameObject()->GetComponent<ObjectMover>();
  eng::InputAction& move = map_->Add("MoveObject", eng::ActionType::Button);
  move.AddBinding(std::string("<OnScreen>/") + kControl);
  move.AddBinding("<Keyboard>/E");
  move.AddBinding("<Mouse>/middleButton");
  // The callbacks hold a handle instead of this, so one that runs after the component is gone
  // finds null and returns.
  eng::Handle<PhysicsGunInput> self(this);
  for (eng::ActionPhase p : {eng::ActionPhase::Started, eng::ActionPhase::Canceled})
    move.On(p, [self, p](const eng::InputAction&) {
      PhysicsGunInput* in = self.Get();
      if (!in || !in->gameObject()->ActiveInHierarchy()) return;
      if (ObjectMover* m = in->mover.Get(); m && m->IsEnabled()) m->OnStartMove(p);
    });
}

void PhysicsGunInput::OnEnable() {
  for (auto& a : map_->Actions()) a->SetEnabled(true);
}

void PhysicsGunInput::OnDisable() {
  for (auto& a : map_->Actions()) a->SetEnabled(false);
  // A release that can no longer arrive: let go now.
  if (ObjectMover* m = mover.Get(); m && m->isMovingObject) m->Release();
}

void PhysicsGunInput::Update() {
  if (!hudHooked_) HookHudButton();
}

bool PhysicsGunInput::HookHudButton() {
  if (hudHooked_) return true;
  // Never makes the screen manager: without one there is no HUD button to hook yet.
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  UIGameplay* hud = ui ? ui->Find<UIGameplay>() : nullptr;
  eng::GameObject* button = hud ? hud->moveButton.Get() : nullptr;
  // With no HUD or button yet, hudHooked_ stays false and the next Update tries again.
  if (!button) return false;
  PressButton* press = button->GetComponent<PressButton>();
  if (!press) press = button->AddComponent<PressButton>();
  press->increaseValue = false;
  press->SetOnPointerDownAction([] { eng::OnScreenControls::Set(kControl, eng::Vec2(1, 0)); });
  // Writing zero on release is what lets the action reach Canceled; without it the hold would go
  // on after the finger is lifted.
  press->SetOnPointerUpAction([] { eng::OnScreenControls::Set(kControl, eng::Vec2(0)); });
  hudHooked_ = true;
  return true;
}
