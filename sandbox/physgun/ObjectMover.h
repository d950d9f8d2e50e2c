#pragma once
// The physics gun's grab controller, on the sandbox player body. While the move button is up
// the button is tinted yellow when the crosshair ray finds something grabbable within
// rayLength; pressing it grabs the DragRigidbody under the crosshair, releasing lets go.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "sandbox/physgun/DragRigidbody.h"

class ObjectMover : public eng::Component {
 public:
  /// Tint of the move button while something grabbable is under the crosshair: (255, 235, 4).
  static constexpr eng::Color kAimColor{1.f, 0.92156863f, 0.015686275f, 1.f};
  /// The rope, lent to the held object.
  eng::Handle<eng::LineRenderer> lineRenderer;
  /// Grab range in world units.
  float rayLength = 15;
  /// Layers that can be grabbed.
  uint32_t raycastLayer = eng::Layers::kAll & ~(1u << 2);
  eng::Handle<DragRigidbody> currentDragRb;
  /// The move button is down.
  bool isMovingObject = false;
  /// The hit of the last grab ray.
  eng::RaycastHit raycastHitData;

  /// The move button's input: Started grabs, Canceled releases; other phases are ignored.
  void OnStartMove(eng::ActionPhase phase);
  /// Grabs what the crosshair ray hits (nothing when it hits nothing grabbable).
  void Grab();
  /// Lets go of the held object, if any.
  void Release();
  /// The screen-centre ray of the main camera within rayLength against raycastLayer.
  bool CastCenterRay(eng::RaycastHit* hit) const;
  /// The last tint given to the move button.
  eng::Color AimTint() const { return aimTint_; }
  /// The aim tint while the button is up.
  void Update() override;

 private:
  eng::Color aimTint_ = eng::Color::White();
};
