#pragma once
// The world query particles collide through. The physics module implements it (a ray or
// sphere cast against colliders); tests use a plane. Kept this small so particles need not
// know which physics engine answers.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

/// Where a moving particle struck something.
struct ParticleHit {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  GameObject* object = nullptr;  ///< the struck object (valid during the query's frame only)
  float fraction = 0;            ///< 0..1 along the segment
};

class IParticleCollisionQuery {
 public:
  virtual ~IParticleCollisionQuery() = default;
  /// Casts the segment from -> to against objects on layers in layerMask; on a hit fills hit
  /// with the nearest one and returns true. Must not change the world.
  virtual bool SegmentCast(const Vec3& from, const Vec3& to, uint32_t layerMask, ParticleHit& hit) const = 0;
};

}  // namespace eng
