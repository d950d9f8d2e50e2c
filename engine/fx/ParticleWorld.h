#pragma once
// The scene's particle systems and the collision query they use. The renderer reads the list
// to draw every live particle in a few batched draws; the game (or the physics module) sets
// the query once per scene.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/fx/ParticleCollisionQuery.h"

namespace eng {

class ParticleSystem;

class ParticleWorld : public SceneSystem {
 public:
  explicit ParticleWorld(Scene&) {}

  /// The query particles with collision enabled use; null turns collisions off. Not owned.
  void SetCollisionQuery(const IParticleCollisionQuery* q) { query_ = q; }
  const IParticleCollisionQuery* CollisionQuery() const { return query_; }

  /// Systems that are active-and-enabled.
  const std::vector<ParticleSystem*>& Systems() const { return systems_; }

  /// Component use, from OnEnable / OnDisable.
  void Add(ParticleSystem* ps);
  void Remove(ParticleSystem* ps);

 private:
  const IParticleCollisionQuery* query_ = nullptr;
  std::vector<ParticleSystem*> systems_;
};

}  // namespace eng
