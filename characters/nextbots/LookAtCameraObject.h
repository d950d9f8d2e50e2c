#pragma once
// Keeps a flat picture turned to the main camera: every frame the object looks at the camera,
// keeping only the turn about the vertical axis, so the picture stays upright. With the camera
// straight above or below there is no horizontal direction: the last turn is kept.
#include "engine/core/Component.h"

class LookAtCameraObject : public eng::Component {
 public:
  /// Turns now (also called every late frame).
  void LookNow();
  void LateUpdate() override;
};
