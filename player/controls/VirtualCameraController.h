#pragma once
// Orbits a follow camera by drag: while the HUD's drag pad is held, dragging up and down moves
// the camera's height offset (clamped to −10 … 10) and dragging sideways turns its heading
// around the target; released, both ease back to the default height and heading 0. The camera
// sits at the target plus the offset turned by the heading, looking at the target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class DragPad;
}

class VirtualCameraController : public eng::Component {
 public:
  /// The camera moved (this object's when empty) and what it follows.
  eng::Handle<eng::GameObject> virtualCamera, follow;
  float verticalSensitivity = 0.1f;
  float horizontalSensitivity = 0.5f;
  float cameraLerpSpeed = 5;
  float defaultYOffset = 2.5f;
  eng::Handle<eng::ui::DragPad> input;
  /// Offset from the target before the heading (its y is the height the drag moves).
  eng::Vec3 followOffset{0, 2.5f, -6};
  /// Heading bias around the target, degrees.
  float headingBias = 0;

  void Update() override;
  /// Places the camera after the frame's updates.
  void LateUpdate() override;
};
