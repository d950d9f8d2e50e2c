#pragma once
// The Bullet objects behind a PhysicsWorld, in construction order. Internal to the module.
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

struct WorldParts {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

}  // namespace eng::phys
