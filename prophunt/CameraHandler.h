#pragma once
// The prop player's orbit camera: a rig that follows its target, turned by the look pad (or the
// mouse), with a pivot that tilts and a camera that moves in when a wall is behind the target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
namespace ui {
class DragPad;
}
}  // namespace eng

/// The orbit's tuning, shared by every prop player (a data asset in the scene).
struct CameraProperties {
  float turnSmooth = 0.05f;
  float pivotSpeed = 6;
  float Y_rot_speed = 0.25f;
  float X_rot_speed = 0.25f;
  float minAngle = -35;
  float maxAngle = 60;
  /// Distance (negative: behind), side and height offsets of the camera.
  float normalZ = -2.4f, normalX = 0.75f, normalY = 0.75f;
};

class CameraHandler : public eng::Component {
 public:
  eng::Handle<eng::GameObject> Target;
  eng::Handle<eng::GameObject> cameraNode;
  eng::Handle<eng::GameObject> pivot;
  CameraProperties properties;
  /// Layers the wall probe ignores.
  uint32_t IgnoreLayer = 0;
  float _delta = 0, _mouseX = 0, _mouseY = 0, _smoothX = 0, _smoothY = 0, _smoothXVelocity = 0, _smoothYVelocity = 0;
  float _lookAngle = 0, _titleAngle = 0;
  eng::Handle<eng::ui::DragPad> lookpad;
  float xSensitivity = 1, ySensitivity = 1;

  void SetPositionAgainstPlayer(float distanceToSide, float height, float distance);
  /// The camera's wanted depth after the last wall probe (for tests).
  float TargetDepth() const { return targetDepth_; }

  void LateUpdate() override;

 private:
  float targetDepth_ = 0;
};
