/*
 * Relays held buttons and keys to the plane that RegisterPlane stored last. Boost is passed on in
 * Update and roll in FixedUpdate. With no plane registered both return at once, so registering
 * nullptr leaves the handler idle.
 */
#include "vehicles/PlaneInputHandler.h"

#include "core/ui/widgets/PressButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Joystick.h"
#include "vehicles/PlaneController.h"
#include "vehicles/VehicleKeys.h"

void PlaneInputHandler::RegisterPlane(PlaneController* plane) {
  // Update will no longer reach the old plane, so its boost is ended here; registering the same
  // plane again leaves a running boost alone.
  if (PlaneController* old = planeController.Get(); old && old != plane) old->ActiveNitro(false);
  planeController = plane;
  if (!plane) return;
  plane->RegisterInput(input.Get(), joystick.Get());
  plane->keys = keys;
  if (PressButton* b = btnNitro.Get()) b->gameObject()->SetActive(plane->useNitro);
  if (PressButton* b = btnFire.Get()) b->gameObject()->SetActive(plane->hasMissiles);
}

void PlaneInputHandler::Update() {
  PlaneController* plane = planeController.Get();
  if (!plane) return;
  const bool boost = (btnNitro && btnNitro->isPressing && btnNitro->gameObject()->ActiveInHierarchy()) ||
                     (keys && keys->Boost());
  // Sent on frames without boost too, so letting go of the button or key ends it.
  plane->ActiveNitro(plane->useNitro && boost);
}

void PlaneInputHandler::FixedUpdate() {
  PlaneController* plane = planeController.Get();
  if (!plane || !plane->IsEnabled()) return;
  const bool right = (btnRotateRight && btnRotateRight->isPressing) || (keys && keys->RollRight());
  const bool left = (btnRotateLeft && btnRotateLeft->isPressing) || (keys && keys->RollLeft());
  if (right) plane->Roll(true);
  if (left) plane->Roll(false);
}
