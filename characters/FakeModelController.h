#pragma once
// A body that shatters on death: its visible parts go away and its authored pieces become
// physical fragments thrown outwards, which are removed after a few seconds.
#include <vector>

#include "characters/BaseDestructableObject.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng

class FakeModelController : public BaseDestructableObject {
 public:
  /// Seconds the fragments (and a left-behind skinned mesh) stay.
  static constexpr float kFragmentLife = 5.f;

  /// The pieces the body breaks into (inactive while alive).
  std::vector<eng::Handle<eng::GameObject>> modelCubes;
  /// The visible body, hidden when it breaks.
  std::vector<eng::Handle<eng::GameObject>> mainRender;
  /// Impulse given to each piece.
  float dieForce = 500.f;
  /// When false the skinned body mesh is left behind for a few seconds.
  bool isSeparateable = true;
  eng::Handle<eng::GameObject> skinMeshRenderer;
  /// Renderers of the pieces (collected at creation when empty).
  std::vector<eng::Handle<eng::MeshRenderer>> cubeRenderers;

  void Awake() override;
  void OnDestruction() override;
  /// Breaks like OnDestruction, then gives the pieces the frozen material.
  void OnDestructionByFrozen() override;
};
