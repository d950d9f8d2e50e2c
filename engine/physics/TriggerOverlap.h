#pragma once
// Overlap tests for trigger pairs. A trigger needs a yes or no per pair, not contact points:
// broadphase pairs with a trigger on one side skip Bullet's contact generation and get one
// overlap test instead, kept with the pair and redone only when either body moved, changed
// shape or woke. Internal to the physics module.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng::phys {

/// Points of two shapes closer than this count as touching (as contact points do).
constexpr float kTouchDistance = 0.01f;

/// True when the shapes, placed by their transforms, touch or overlap. Compounds are tested
/// child by child; a concave mesh is tested triangle by triangle (its surface, not its inside);
/// two concave shapes never touch.
bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb);

/// The state of one trigger pair, held by the broadphase pair (Bullet frees it with the pair).
class TriggerPairState : public btCollisionAlgorithm {
 public:
  explicit TriggerPairState(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  uint64_t version0 = 0, version1 = 0;  ///< the bodies' versions the result was made for
  bool tested = false;
  /// Overlapping collider pairs: index into each body's colliders.
  std::vector<std::pair<int, int>> touching;
};

}  // namespace eng::phys
