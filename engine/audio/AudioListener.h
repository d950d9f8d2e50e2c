#pragma once
// The ears of a scene, usually on the camera: 3-D sources are attenuated by their distance to
// it and panned by their side in its frame. The first enabled listener on an active object is
// the one used; a scene without one hears 3-D sources as if they were at the listener.
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
 public:
  /// Pauses (true) or resumes all sound of every scene (the sound switch of the settings).
  static void SetPause(bool paused);
  static bool IsPaused();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace eng
