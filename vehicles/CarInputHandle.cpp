/*
 * Merges on-screen controls and keys into four input events per frame, posting zeros too, so
 * releasing a control is reported. A missing button, wheel or key source counts as 0.
 */
#include "vehicles/CarInputHandle.h"

#include <algorithm>
#include <cmath>

#include "core/events/EventDispatcher.h"
#include "core/ui/widgets/PressButton.h"
#include "vehicles/VehicleKeys.h"

namespace {
float Held(const eng::Handle<PressButton>& b) { return b ? b->NormalizedValue() : 0.f; }
}  // namespace

void CarInputHandle::Update() {
  VehicleKeys* k = keys.Get();
  const float throttle = std::max(Held(buttonThrottle), k ? k->Throttle() : 0.f);
  const float brake = std::max(Held(buttonBrake), k ? k->Brake() : 0.f);
  const float handbrake = std::max(Held(buttonHandBrake), k ? k->Handbrake() : 0.f);
  float steer = buttonVolant ? buttonVolant() : 0.f;
  // Steering is signed, so magnitudes are compared: wheel 0.3 against keys -1 gives -1.
  if (k && std::fabs(k->Steer()) > std::fabs(steer)) steer = k->Steer();
  Events::Post<EventID::InputThrottle>(throttle);
  Events::Post<EventID::InputBrake>(brake);
  Events::Post<EventID::InputHandBrake>(handbrake);
  Events::Post<EventID::InputSteering>(steer);
}
