#pragma once
// The plane controls: the stick and the drag pad go to the plane being flown; the roll buttons
// (or Q/E) roll it each physics step while held; the boost button (or Left Shift) boosts it
// while held and shows only for planes that have a boost.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class DragPad;
class Joystick;
}  // namespace eng::ui
class PressButton;
class PlaneController;
class VehicleKeys;

class PlaneInputHandler : public eng::Component {
 public:
  eng::Handle<eng::ui::Joystick> joystick;
  eng::Handle<eng::ui::DragPad> input;
  eng::Handle<PressButton> btnRotateLeft, btnRotateRight, btnNitro, btnFire;
  eng::Handle<PlaneController> planeController;
  eng::Handle<VehicleKeys> keys;

  /// The plane now flown (nullptr: none); shows the boost button only when it has one and the
  /// fire button only when it is armed.
  void RegisterPlane(PlaneController* plane);
  void Update() override;
  void FixedUpdate() override;
};
