#pragma once
// On every grabbable object: the hold itself. A grab makes an anchor ("Attachment Point", a
// kinematic body) at the grab point, joined to the grabbed body by a joint whose drives are so
// stiff that it holds the body rigidly; each step the anchor moves to the camera's view axis at
// the grab depth, and a curved rope is drawn from the gun's muzzle to the grab point. Pulling
// and pushing detach the joint and move the body (kinematic) towards or away from the muzzle.
#include "core/types/IDragControl.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "sandbox/physgun/ObjectDragEnable.h"
#include "sandbox/physgun/RotateableObject.h"

class ITransferable;

class DragRigidbody : public eng::Component, public IDraggable {
 public:
  /// Points of the rope while held.
  static constexpr int kRopePoints = 20;
  /// Spring and damper of every joint drive.
  float force = 15000000.f;
  float damping = 2000000.f;
  /// The anchor made at grab time.
  eng::Handle<eng::GameObject> jointTf;
  bool isDragging = false;
  /// The rope lent by the gun.
  eng::Handle<eng::LineRenderer> lineRenderer;
  /// Own position minus the grab point, at grab time.
  eng::Vec3 initDistance{0};
  /// Depth of the grab point along the camera's view axis.
  float dragDepth = 0;
  /// Wake/settle component of a prop (set on the template; this object's when unset).
  eng::Handle<ObjectDragEnable> dragEnable;
  /// Present when the object may be rotated, pulled and pushed.
  eng::Handle<RotateableObject> rotateable;
  eng::Handle<eng::ConfigurableJoint> currentJoint;
  /// The object's own body.
  eng::Handle<eng::Rigidbody> rb;

  bool IsDragging() const override { return isDragging; }
  /// The portal-transfer interface of the object or a parent, or nullptr.
  ITransferable* Owner() const;
  /// Starts a hold at the hit (the body of the hit collider is held, which may be a limb).
  void OnStartDragging(const eng::RaycastHit& hit);
  /// Ends the hold: rope emptied, anchor destroyed, rotation panel hidden.
  void OnStopDragging();
  /// Detaches the joint; the body goes kinematic without gravity.
  void OnStartPull();
  /// Moves the body towards target by clamp(dt * speed, 0, 1) of the remaining distance.
  void OnPull(const eng::Vec3& target, float speed);
  /// Re-attaches the joint to the object's own body, gravity on, dynamic.
  void OnEndPull();
  /// Moves the body away from target by speed * dt (not when closer than 0.00001).
  void OnPush(const eng::Vec3& target, float speed);
  void SetLineRenderer(eng::LineRenderer* line) { lineRenderer = line; }
  /// Redraws the rope (when both the anchor and the rope exist).
  void DrawRope();
  /// Where the anchor is carried: on the main camera's view axis at dragDepth.
  eng::Vec3 CarryPoint() const;
  /// True while the joint holds a dynamic body but has not been built yet (it is built at the
  /// next physics step); the held body is then carried with the anchor, so the hold is built
  /// at the grab placement.
  bool JointPending() const;
  /// After the held object was turned from outside the physics (the rotation panel): the hold
  /// is rebuilt at the next step around the new placement, so the joint does not turn it back.
  void OnRotated();

  void Awake() override;
  /// Carries the anchor each physics step.
  void FixedUpdate() override;
  /// Keeps the owner out of portals and redraws the rope each frame.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
};
