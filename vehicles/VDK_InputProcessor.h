#pragma once
// A vehicle's own copy of the driving inputs, read by its drivetrain. While the vehicle is
// driven it follows the input manager's record, rate-limited when smoothing; deselected, it
// holds zeros, so a vehicle left behind gets no throttle.
#include "engine/core/Component.h"
#include "vehicles/VDK_Inputs.h"

class VDK_InputProcessor : public eng::Component {
 public:
  VDK_Inputs inputs;
  bool receiveInputsFromInputManager = true;
  bool smoothInputs = true;
  /// Units per second the smoothed values move by.
  float smoothingFactor = 5;
  bool isSelected = false;

  /// Selected while the vehicle is driven. Deselecting zeroes this record and the manager's.
  void SetSelected(bool selected);
  /// Takes newInputs as the targets (rate-limited when smoothing, else copied at once).
  void OverrideInputs(const VDK_Inputs& newInputs);
  void Update() override;

 private:
  void MoveTowards(const VDK_Inputs& target, float maxStep);
};
