#pragma once
// The spawn gun's colour: on OnChangePhysGunColor the gun's second material and the
// physics-gun rope take the picked colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

class SpawnGun : public eng::Component {
 public:
  /// The gun's renderer; its second material is the coloured one.
  eng::Handle<eng::MeshRenderer> gunRenderer;
  /// The physics-gun rope.
  eng::Handle<eng::LineRenderer> lineRenderer;

  /// Tints the second shared material (when the renderer exists) and the rope's two ends.
  void OnChangePhysGunColor(eng::Color color);
  void Awake() override;
  void OnDestroy() override;
};
