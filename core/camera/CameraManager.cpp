/*
 * Turns a target camera by the frame's drag while the joystick is off centre, keeping the running
 * angles in currentRotation instead of reading them back from the camera.
 */
#include "core/camera/CameraManager.h"

#include <algorithm>

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/DragPad.h"
#include "engine/ui/Joystick.h"

void CameraManager::LateUpdate() {
  eng::ui::Joystick* stick = cameraJoystick.Get();
  eng::GameObject* cam = targetCamera.Get();
  if (!stick || !cam || stick->Output() == eng::Vec2(0)) return;
  if (!input && UIManager::Exists())
    if (UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>()) input = hud->DragInput();
  eng::ui::DragPad* pad = input.Get();
  eng::Vec2 drag = pad ? pad->Delta() / pixelsPerUnit : eng::Vec2(0);
  eng::Vec3 e = currentRotation;
  // Pitch above 180 is wrapped to its negative form before the clamp: 350 becomes -10, whereas
  // unwrapped it would be cut to XMax and the view would jump.
  float x = e.x > 180 ? e.x - 360 : e.x;
  x = std::clamp(x - drag.y * cameraVerticalSensitivity * eng::Time::DeltaTime(), XMin, XMax);
  float y = e.y + drag.x * cameraHorizontalSensitivity * eng::Time::DeltaTime();
  cam->transform().SetEulerAngles({x, y, e.z});
  currentRotation = {x, y, e.z};
  transform().SetEulerAngles(currentRotation);
}
