#pragma once
// A wreck that falls apart: on explosion every mesh of the model is cut into pieces, which
// become physical fragments thrown outwards by the characters' shattering code; they outlive
// the vehicle and fade out before they go. The vehicle's Die calls it (it is the vehicle's
// break-apart part).
#include <vector>

#include "characters/BaseDestructableObject.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
}

class CarExplosion : public BaseDestructableObject {
 public:
  struct MeshConfig {
    eng::Handle<eng::MeshRenderer> mesh;
    int cutCascades = 1;
    float explodeForce = 1;
  };
  std::vector<MeshConfig> meshConfigs;
  eng::Handle<eng::GameObject> vFX;
  /// Fragments made by the last explosion.
  std::vector<eng::Handle<eng::GameObject>> fragments;

  /// One entry per visible mesh of the hierarchy, each cut once with force 1.
  void ScanAndSetDefaultConfigs();
  /// Puts a mesh cutter with the entry's figures on every entry's mesh.
  void AddMeshDestroyScripts();
  void RemoveAllRigidbodies();
  void OnExplosion();
  void OnDestruction() override { OnExplosion(); }
  void OnDestructionByFrozen() override { OnExplosion(); }
};

/// Fades a fragment's material out over the last fadeTime seconds of its life.
class FragmentFade : public eng::Component {
 public:
  float life = 5;
  float fadeTime = 1.5f;
  float age = 0;
  void Update() override;
};
