#pragma once
// Wake and settle of props: while controlled the mesh collider is convex and the body dynamic;
// at rest both return to how the prop was placed.
#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/physgun/BaseDragEnable.h"

class ObjectDragEnable : public BaseDragEnable {
 public:
  eng::Handle<eng::Rigidbody> rb;
  /// Set on the template (the prop's own mesh collider when unset).
  eng::Handle<eng::MeshCollider> meshCollider;
  /// Captured on the first frame (or at the first StartControl, whichever is earlier).
  float defaultMass = 1;
  bool defaultKinematic = true, defaultGravity = true, defaultConvex = false;

  void StartControl(bool isOverrideMass) override;
  void EndControl() override;
  void Awake() override;
  void Start() override;

 protected:
  void BackToRest() override;

 private:
  void Capture();
  bool captured_ = false;
};
