#pragma once
// The free camera: while its joystick is held off centre, the drag input turns the target
// camera (pitch clamped to XMin..XMax degrees).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include "engine/ui/DragPad.h"
#include "engine/ui/Joystick.h"

class CameraManager : public eng::Component {
 public:
  /// The drag input (the HUD's drag pad when unset).
  eng::Handle<eng::ui::DragPad> input;
  eng::Handle<eng::GameObject> targetCamera;
  eng::Handle<eng::ui::Joystick> cameraJoystick;
  float cameraVerticalSensitivity = 200;
  float cameraHorizontalSensitivity = 200;
  float XMin = -90, XMax = 90;
  /// Euler degrees of the last turn.
  eng::Vec3 currentRotation{0};
  /// Drag pixels that count as one unit of drag input.
  float pixelsPerUnit = 100;

  /// Turns the target camera from the drag input while the joystick is off centre.
  void LateUpdate() override;
};
