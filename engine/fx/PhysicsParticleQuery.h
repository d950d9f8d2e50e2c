#pragma once
// Particles collide with the physics world: a segment cast through the scene's PhysicsWorld
// (its broadphase, never a scan of objects). Installed into a scene's ParticleWorld with
// UsePhysicsForParticles(scene).
#include "engine/fx/ParticleCollisionQuery.h"

namespace eng {

class Scene;
class PhysicsWorld;

class PhysicsParticleQuery : public IParticleCollisionQuery {
 public:
  explicit PhysicsParticleQuery(PhysicsWorld& world) : world_(world) {}
  bool SegmentCast(const Vec3& from, const Vec3& to, uint32_t layerMask, ParticleHit& hit) const override;

 private:
  PhysicsWorld& world_;
};

/// Makes the scene's particles collide with its physics colliders (trigger volumes excluded).
void UsePhysicsForParticles(Scene& scene);

}  // namespace eng
