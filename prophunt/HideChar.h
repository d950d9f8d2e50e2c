#pragma once
// The prop player's disguise: the aim ray from the camera highlights a hideable object, and the
// clone flag turns the player into an enlarged copy of it, which then walks and jumps in its
// place. Re-initialising the player turns it back into its creature.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace eng {
class Transform;
}
class CameraHandler;
class HideObj;
class ObjectUI;

class HideChar : public eng::Component {
 public:
  eng::Handle<ObjectUI> objectUI;
  /// What the player is now: the creature or a disguise.
  eng::Handle<eng::GameObject> currentObject;
  eng::Handle<eng::GameObject> _hoveredObject;
  /// The creature model.
  eng::Handle<eng::GameObject> Character;
  eng::Handle<CameraHandler> cameraHandler;
  eng::Handle<eng::GameObject> CameraNode;
  float CameraDistance = 2.4f, CameraHeight = 0.75f, CameraSideDistance = 0.75f;
  float TransformationDistance = 20;
  const eng::Template* TransformationEffect = nullptr;
  eng::Vec3 transformationOffset{0, 0.5f, 0};
  float transformationDuration = 1;
  eng::MaterialPtr selectionEffectMaterial;
  std::vector<std::function<void()>> OnTransform;
  /// Layers the aim ray looks at (hideable objects).
  uint32_t aimMask = 0;

  bool BlockTransformation() const { return blockTransformation_; }
  void SetBlockTransformation(bool on) { blockTransformation_ = on; }

  /// One aim: highlight what the camera points at and copy it while the clone flag is set.
  void TransformationRay();
  /// Becomes an enlarged copy of `model` (a hideable object).
  void CloneObject(eng::GameObject& model);
  void TurnBackIntoCharacter();
  void ResetHoverObject();
  void SetCameraParameters(eng::Transform* target, HideObj* hideObject);
  /// The puff shown on every change, at `position`.
  void ShowTransformationEffect(const eng::Vec3& position);
  /// Gives the action panel to the current object and takes control of it.
  void RegisterObjectUI(ObjectUI* ui);

  void Start() override;
  void Update() override;

 private:
  bool blockTransformation_ = false;
};
