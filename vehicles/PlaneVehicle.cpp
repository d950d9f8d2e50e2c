/*
 * Switches a plane between parked and flown by toggling its controller and the body's gravity
 * together. Awake fills in handles left empty and parks the controller, OnDrive enables it, and
 * OnExit undoes that and detaches the HUD handler. ShowControls gives the handler this plane's
 * controller.
 */
#include "vehicles/PlaneVehicle.h"

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/PlaneController.h"
#include "vehicles/PlaneInputHandler.h"

void PlaneVehicle::Awake() {
  AttackableVehicle::Awake();
  if (!rb) rb = GetComponent<eng::Rigidbody>();
  if (!planeController) planeController = GetComponent<PlaneController>();
  if (!rb) eng::Log::Error(gameObject()->Name() + " not found rigidbody component");
  if (!planeController) eng::Log::Error(gameObject()->Name() + " not found plane controller component");
  // Disabled until OnDrive; PlaneInputHandler also skips rolling while the controller is not
  // enabled.
  if (PlaneController* pc = planeController.Get()) pc->SetEnabled(false);
}

void PlaneVehicle::ShowControls() {
  UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
  if (!hud) return;
  hud->ActivePlaneUI();
  if (eng::GameObject* layout = hud->planeUI.Get())
    if (auto* handler = layout->GetComponent<PlaneInputHandler>()) handler->RegisterPlane(planeController.Get());
}

void PlaneVehicle::OnDrive() {
  AttackableVehicle::OnDrive();
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetUseGravity(false);
    body->SetKinematic(false);
    // Motion the body had before boarding is not carried into the flight.
    body->SetVelocity(eng::Vec3(0));
  }
  if (PlaneController* pc = planeController.Get()) pc->SetEnabled(true);
  transform().SetPosition(transform().Position() + eng::Vec3(0, 5, 0));
}

void PlaneVehicle::OnExit() {
  // Read before the base call, so the test below sees the state from before it; an exit without a
  // driver leaves body, controller and HUD alone.
  const bool wasDriving = isDriving;
  AttackableVehicle::OnExit();
  if (!wasDriving) return;
  if (PlaneController* pc = planeController.Get()) {
    // Boost is ended before the controller is disabled, as the HUD handler is about to let go of
    // this plane.
    pc->ActiveNitro(false);
    pc->SetEnabled(false);
  }
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetUseGravity(true);
    body->SetKinematic(false);
  }
  if (UIManager::Exists())
    if (UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>())
      if (eng::GameObject* layout = hud->planeUI.Get())
        if (auto* handler = layout->GetComponent<PlaneInputHandler>()) handler->RegisterPlane(nullptr);
}
