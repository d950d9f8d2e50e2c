/*
 * Answers particle segment casts with a physics raycast and ties that query to a scene.
 */
#include "engine/fx/PhysicsParticleQuery.h"

#include "engine/core/Scene.h"
#include "engine/fx/ParticleWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool PhysicsParticleQuery::SegmentCast(const Vec3& from, const Vec3& to, uint32_t layerMask, ParticleHit& hit) const {
  Vec3 d = to - from;
  float len = glm::length(d);
  // A particle that hardly moved has no direction to cast along, and dividing by its length could
  // give NaN.
  if (len < 1e-6f) return false;
  RaycastHit rh;
  if (!world_.Raycast(from, d / len, &rh, len, layerMask, QueryTriggerInteraction::Ignore)) return false;
  hit.point = rh.point;
  hit.normal = rh.normal;
  hit.object = rh.gameObject;
  hit.fraction = rh.distance / len;
  return true;
}

namespace {
// Owns the query for the scene's lifetime, next to the worlds it joins.
class ParticlePhysicsLink : public SceneSystem {
 public:
  // The query is a member, so the pointer given to ParticleWorld holds as long as this system
  // lives.
  explicit ParticlePhysicsLink(Scene& scene) : query_(scene.System<PhysicsWorld>()) {
    scene.System<ParticleWorld>().SetCollisionQuery(&query_);
  }
  PhysicsParticleQuery query_;
};
}  // namespace

// Requesting the system is enough; its constructor installs the query.
void UsePhysicsForParticles(Scene& scene) { scene.System<ParticlePhysicsLink>(); }

}  // namespace eng
