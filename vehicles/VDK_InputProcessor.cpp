/*
 * Keeps one vehicle's own copy of the driving inputs, which VDK_Drivetrain reads. Update fills it
 * from the shared manager while selected, and OverrideInputs lets other code supply values
 * instead, selected or not.
 */
#include "vehicles/VDK_InputProcessor.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "vehicles/VDK_InputManager.h"

void VDK_InputProcessor::SetSelected(bool selected) {
  isSelected = selected;
  if (selected) return;
  // Update stops copying once deselected, so a held throttle would otherwise stay in this record.
  inputs = VDK_Inputs{};
  if (VDK_InputManager::Exists())
    if (VDK_InputManager* m = VDK_InputManager::Ins()) m->ZeroInputs();
}

void VDK_InputProcessor::MoveTowards(const VDK_Inputs& t, float step) {
  inputs.throttleInput = eng::MoveTowards(inputs.throttleInput, t.throttleInput, step);
  inputs.steerInput = eng::MoveTowards(inputs.steerInput, t.steerInput, step);
  inputs.brakeInput = eng::MoveTowards(inputs.brakeInput, t.brakeInput, step);
  inputs.handbrakeInput = eng::MoveTowards(inputs.handbrakeInput, t.handbrakeInput, step);
}

void VDK_InputProcessor::OverrideInputs(const VDK_Inputs& newInputs) {
  if (smoothInputs)
    MoveTowards(newInputs, eng::Time::DeltaTime() * smoothingFactor);
  else
    inputs = newInputs;
}

void VDK_InputProcessor::Update() {
  if (!isSelected || !receiveInputsFromInputManager) return;
  if (!VDK_InputManager::Exists()) return;
  VDK_InputManager* m = VDK_InputManager::Ins();
  if (!m || !m->inputs) return;
  // Values are copied: the manager's record is never shared.
  if (!smoothInputs)
    inputs = *m->inputs;
  else
    MoveTowards(*m->inputs, eng::Time::DeltaTime() * smoothingFactor);
}
