#pragma once
// Physics: global collision settings (the layer matrix) and queries on the active scene's world
// (eng::SceneManager::ActiveScene()). Every query returns nothing when there is no active scene.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = PhysicsWorld::kAllLayers;
  static constexpr uint32_t kDefaultRaycastLayers = PhysicsWorld::kDefaultLayers;

  /// Makes layers a and b pass through each other (or collide again). Applies to every world
  /// from its next step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Whether colliders on these layers may touch.
  static bool LayersCollide(int a, int b);
  /// Every layer collides with every other again.
  static void ResetLayerCollisions();
  /// Bumped on every change of the matrix.
  static uint64_t LayerMatrixVersion();

  /// The active scene's world (created on first use), or nullptr without an active scene.
  static PhysicsWorld* ActiveWorld();
  /// Makes two colliders pass through each other, in their own scene's world.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static Vec3 Gravity();
  static void SetGravity(const Vec3& g);
  static void SyncTransforms();

  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = PhysicsWorld::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = PhysicsWorld::kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                         float maxDistance = PhysicsWorld::kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vec3& centre, const Vec3& halfExtents,
                                           const Quat& rotation = Quat(1, 0, 0, 0), uint32_t layerMask = kAllLayers,
                                           QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
};

}  // namespace eng
