#pragma once
// A hideable object of prop hunt (furniture on the field, and the prop player's own creature).
// Idle it is a physics body the aim can highlight; a copy taken by a prop is driven by the
// player's action panel: it walks relative to the camera, jumps and falls on a character
// controller, its rigid body kinematic.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace eng
class ObjectUI;

class HideObj : public eng::Component {
 public:
  eng::Handle<eng::Rigidbody> _rigidbody;
  eng::Handle<eng::GameObject> CameraNode;
  float CameraDistance = 5, CameraHeight = 1, CameraSideDistance = 1;
  float speed = 12;
  float rotationSpeed = 50;
  float jumpForce = 1;
  eng::Handle<eng::GameObject> _selectEffect;
  /// Raised when the object becomes controlled (its grow-in runs from here).
  std::vector<std::function<void()>> OnTransform;
  bool _isActivated = false;
  eng::Handle<ObjectUI> objectUI;
  eng::Handle<eng::CharacterController> controller;
  eng::Vec3 playerVelocity{0};
  bool groundedPlayer = false;
  float gravityValue = -9.81f;
  /// The template this object was made from: disguises are fresh copies of it.
  const eng::Template* sourceTemplate = nullptr;

  /// Takes control: the grow-in runs, the highlight goes, the controller is enabled (step
  /// offset 0.5) and the body turns kinematic. Refused with a log line, before anything
  /// changes, when the object has no character controller.
  bool InitializeHideObject(eng::Transform* camera);
  void Activate();
  bool IsActivated() const { return _isActivated; }
  /// Shows the highlight: a copy of the object's meshes in `material`, 1% larger.
  void SpawnSelectEffect(const eng::MaterialPtr& material);
  void DestroySelectEffect();
  bool HasSelectEffect() const { return _selectEffect.Get() != nullptr; }

  void Awake() override;
  void FixedUpdate() override;
};
