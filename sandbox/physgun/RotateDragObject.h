#pragma once
// The HUD's rotation panel for a held rotatable object: hold buttons (or the arrow keys) turn
// the root of the held object about its own axes; pull and push (buttons, or M and N held)
// move it towards or away from the gun's muzzle. Every operation does nothing while no object
// is registered.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class DragRigidbody;
class PressButton;

class RotateDragObject : public eng::Component {
 public:
  /// Hold buttons, found by these names below the panel (a plain button gets a PressButton).
  eng::Handle<PressButton> btnRotateUp, btnRotateDown, btnRotateLeft, btnRotateRight, btnPull, btnPush;
  /// Degrees per second.
  float rotationSpeed = 10;
  float pullSpeed = 5;
  /// The gun's muzzle (handed over by the spawn gun's beam).
  eng::Handle<eng::GameObject> firePoint;
  eng::Handle<DragRigidbody> currentDragObject;

  void RotateUp();
  void RotateDown();
  void RotateLeft();
  void RotateRight();
  /// One frame of pull or push towards / away from the muzzle.
  void OnPull();
  void OnPush();
  void RegisterObject(DragRigidbody* obj);
  void UnregisterObject();
  void RegisterFirePoint(eng::Transform* point) { firePoint = point ? point->gameObject() : nullptr; }

  /// The panel of the sandbox HUD (made on the HUD's rotation-controls object when missing), or
  /// nullptr while there is no HUD.
  static RotateDragObject* OnHud();
  /// The HUD shows the panel for obj.
  static void RegisterOnHud(DragRigidbody* obj);
  /// The HUD hides the panel when it shows obj.
  static void UnregisterOnHud(DragRigidbody* obj);
  static void RegisterFirePointOnHud(eng::Transform* point);

  void Awake() override;
  /// The arrow keys, M and N while held.
  void Update() override;

 private:
  void Rotate(const eng::Vec3& localAxis, float sign);
  eng::Vec3 Target() const;
};
