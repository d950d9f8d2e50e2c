#pragma once
// A straight beam drawn from its object's position along its forward direction, up to the
// first thing on laserLayer within MaxLength; a hit effect sits where the beam ends. Used by
// the spawn gun's firing beam and the characters' aiming lasers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/LineRenderer.h"

class LaserRenderer : public eng::Component {
 public:
  /// The beam line (two points); on this object when unset.
  eng::Handle<eng::LineRenderer> Laser;
  /// Placed where the beam ends; its particle systems play while the beam hits something.
  eng::Handle<eng::GameObject> HitEffect;
  /// x and y: the main texture's tiling (x follows the beam length).
  eng::Vec4 Length{1, 1, 1, 1};
  /// Distance of the hit effect from the hit surface along its normal.
  float HitOffset = 0.05f;
  /// Set once the line has been switched on.
  bool LaserSaver = false;
  /// When set, the beam is no longer updated.
  bool UpdateSaver = false;
  /// Main-texture tiles per world unit of beam.
  float MainTextureLength = 1;
  /// Beam range in world units.
  float MaxLength = 60;
  /// The particle systems under HitEffect, found at creation.
  std::vector<eng::Handle<eng::ParticleSystem>> Hit;
  /// Layers the beam stops at.
  uint32_t laserLayer = eng::Layers::kAll;

  /// Empties the line (zero points) so nothing shows until the next update.
  void DisablePrepare();
  void Awake() override;
  /// Redraws the beam each frame while active.
  void Update() override;
};
