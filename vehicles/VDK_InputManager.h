#pragma once
// Gathers the four driving input events (posted every frame by the HUD bridges) into one
// record. It reads no device itself. Made by the vehicles' scene set-up.
#include <optional>

#include "core/game/Singleton.h"
#include "vehicles/VDK_Inputs.h"

class VDK_InputManager : public Singleton<VDK_InputManager> {
 public:
  std::optional<VDK_Inputs> inputs;

  /// Creates the record and registers the four listeners.
  void Awake() override;
  void OnDestroy() override;
  /// Re-creates the record when it is missing.
  void Update() override;
  /// Back to all zeros (a vehicle was left: the next one starts from rest).
  void ZeroInputs() { inputs = VDK_Inputs{}; }

 private:
  void OnThrottle(float v);
  void OnBrake(float v);
  void OnHandBrake(float v);
  void OnSteering(float v);
  VDK_Inputs& Record();
};
