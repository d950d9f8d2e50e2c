#pragma once
// The Bullet objects behind a PhysicsWorld, in construction order. Internal to the module.
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng {
class PhysicsWorld;
}

namespace eng::phys {

/// Decides which broadphase pairs exist: layer matrix, ignore pairs and body kinds.
struct PairFilter : btOverlapFilterCallback {
  PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// The dispatcher knows its world, so the near callback can hand trigger pairs to it.
struct Dispatcher : btCollisionDispatcher {
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
  PhysicsWorld* world = nullptr;
};

/// The broadphase's pair store, which also keeps each proxy's partners: taking a body out of the
/// world (a shot that hit, a disabled collider) then costs its own pairs, not a pass over every
/// pair of the world.
struct PairCache : btHashedOverlappingPairCache {
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* d) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* d) override;

 private:
  void Forget(btBroadphaseProxy* of, btBroadphaseProxy* partner);
  std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

struct WorldParts {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  PairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

}  // namespace eng::phys
