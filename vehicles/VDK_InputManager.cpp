/*
 * Holds the latest value of each driving input for the selected VDK_InputProcessor to copy. Events
 * write single fields through Record, so a field keeps its value until its next event or
 * ZeroInputs. Awake and OnDestroy must list the same four handlers.
 */
#include "vehicles/VDK_InputManager.h"

#include "core/events/EventDispatcher.h"

void VDK_InputManager::Awake() {
  inputs = VDK_Inputs{};
  if (EventDispatcher* hub = EventDispatcher::Ins()) {
    hub->Listen<EventID::InputThrottle>(this, &VDK_InputManager::OnThrottle);
    hub->Listen<EventID::InputBrake>(this, &VDK_InputManager::OnBrake);
    hub->Listen<EventID::InputHandBrake>(this, &VDK_InputManager::OnHandBrake);
    hub->Listen<EventID::InputSteering>(this, &VDK_InputManager::OnSteering);
  }
}

void VDK_InputManager::OnDestroy() {
  if (!EventDispatcher::Exists()) return;
  if (EventDispatcher* hub = EventDispatcher::Ins()) {
    hub->Unlisten<EventID::InputThrottle>(this, &VDK_InputManager::OnThrottle);
    hub->Unlisten<EventID::InputBrake>(this, &VDK_InputManager::OnBrake);
    hub->Unlisten<EventID::InputHandBrake>(this, &VDK_InputManager::OnHandBrake);
    hub->Unlisten<EventID::InputSteering>(this, &VDK_InputManager::OnSteering);
  }
}

void VDK_InputManager::Update() {
  if (!inputs) inputs = VDK_Inputs{};
}

// An event can arrive while the optional is empty, before Update refills it; creating the record
// here keeps the dereference valid.
VDK_Inputs& VDK_InputManager::Record() {
  if (!inputs) inputs = VDK_Inputs{};
  return *inputs;
}

// The handlers store values unchanged; TankInputHandler clamps its own before posting.
void VDK_InputManager::OnThrottle(float v) { Record().throttleInput = v; }
void VDK_InputManager::OnBrake(float v) { Record().brakeInput = v; }
void VDK_InputManager::OnHandBrake(float v) { Record().handbrakeInput = v; }
void VDK_InputManager::OnSteering(float v) { Record().steerInput = v; }
