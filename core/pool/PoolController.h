#pragma once
// The scene behaviour that fills the pools on its first frame from authored lists: every
// object pool in order, then every particle pool with its short name.
#include <vector>

#include "core/pool/ParticleType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
struct Template;
}

/// One authored object pool: its unit template, the parent of its units and how many to make.
struct PoolAmount {
  /// Template whose root carries the GameUnit.
  const eng::Template* gameUnit = nullptr;
  eng::Handle<eng::GameObject> parent;
  int amount = 0;
};

/// One authored particle pool: the parent of its instances, its short name, template and size.
struct ParticleAmount {
  eng::Handle<eng::GameObject> root;
  ParticleType particleType = ParticleType::Hit;
  const eng::Template* particleTemplate = nullptr;
  int amount = 0;
};

class PoolController : public eng::Component {
 public:
  /// Object pools to fill, in order.
  std::vector<PoolAmount> prePools;
  /// Particle pools to fill and name, in order.
  std::vector<ParticleAmount> preParticles;

  /// Preloads every entry of prePools, then of preParticles (with its shortcut), in order.
  void Start() override;
};
