#pragma once
// The player's sound switch: pauses or resumes all sound when the settings screen posts
// OnChangeVolumeSetting, and applies the stored choice on its first frame.
#include "core/events/EventDispatcher.h"
#include "engine/core/Component.h"

class AudioListenerManager : public eng::Component {
 public:
  /// Pauses all sound when state is false, resumes it when true.
  void ActiveListeners(bool state);

  /// Registers for OnChangeVolumeSetting.
  void Awake() override;
  /// Pauses all sound when GameManager::IsVolumeOn is false.
  void Start() override;
  /// Removes its callback while the scene is still loaded.

 private:
  void OnChangeVolumeSetting(bool isOn);
  EventSubscription onVolume_;
};
