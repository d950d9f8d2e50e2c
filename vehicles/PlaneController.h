#pragma once
// The plane's flight control and mounted weapon. Each physics step: the stick sets the
// velocity along the nose and wing (zero at rest: the plane hovers), the screen drag turns it,
// boost flies straight along the nose at nitroRate times the speed, and the roll buttons roll
// the plane one way and the camera the other. Attack fires a missile from the muzzles in turn
// (right first) at what the screen centre points at; nothing when the aim ray hits nothing.
#include "characters/BaseAttackHandler.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class Rigidbody;
struct Template;
namespace ui {
class DragPad;
class Joystick;
}  // namespace ui
}  // namespace eng
class PlaneCameraFollow;
class Vehicle;
class VehicleKeys;

class PlaneController : public BaseAttackHandler {
 public:
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::ui::DragPad> input;
  eng::Handle<eng::ui::Joystick> joystick;
  /// Desktop and gamepad stick, read with the on-screen one.
  eng::Handle<VehicleKeys> keys;
  eng::Handle<PlaneCameraFollow> cameraFollow;
  float moveSpeed = 10;
  float rotateSpeed = 5;
  float sensitivity = -1;
  /// Degrees per second.
  float dutchSpeed = 5;
  eng::Handle<eng::GameObject> nitroVFX;
  float nitroRate = 1.5f;
  const eng::Template* planeMissile = nullptr;
  float missileSpeed = 80;
  eng::Handle<eng::GameObject> leftFirePoint, rightFirePoint;
  uint32_t targetLayer = 0xFFFFFFFFu;
  bool isNitro = false;
  bool isFireLeft = false;
  eng::Handle<Vehicle> vehicle;
  bool useNitro = true;
  /// Unarmed flying kinds (the air board) fire nothing.
  bool hasMissiles = true;
  /// Missiles fired so far.
  int missilesFired = 0;
  /// Whether the last missile left from the right muzzle.
  bool lastShotRight = false;

  /// Hands the HUD's drag pad and joystick to the plane.
  void RegisterInput(eng::ui::DragPad* drag, eng::ui::Joystick* stick);
  /// One physics step of roll: right or left.
  void Roll(bool right);
  void ActiveNitro(bool on) { isNitro = on; }
  /// Fires one missile (the vehicle's damage is not used: the missile carries its own).
  void Attack(int) override { Attack(); }
  void Attack() override;

  /// The camera the player sees through (the plane's camera), or nullptr.
  eng::Camera* AimCamera() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
};
