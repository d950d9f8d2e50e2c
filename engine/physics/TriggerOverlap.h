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
/// two concave shapes never touch. With `slack`, also gives how far the shapes may move
/// (together, at most) before the answer can change: 0 when that is not known.
bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb,
                   float* slack = nullptr);

/// One overlapping collider pair of a trigger pair: indices into each body's colliders, and the
/// contact-state pair it keeps alive (its key and colliders' ids, checked when it is let go).
struct TriggerTouch {
  int i = 0, j = 0;
  uint64_t key = 0;
  uint64_t idA = 0, idB = 0;
};

/// The state of one trigger pair, held by the broadphase pair (Bullet frees it with the pair,
/// and the overlaps it held then end).
class TriggerPairState : public btCollisionAlgorithm {
 public:
  explicit TriggerPairState(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
  ~TriggerPairState() override;
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}

  uint64_t version0 = 0, version1 = 0;  ///< the bodies' versions the result was made for
  double travel0 = 0, travel1 = 0;      ///< the bodies' travel then
  float slack = 0;                      ///< motion the result holds for
  bool tested = false;
  /// The collider pairs overlapping as of the last test.
  std::vector<TriggerTouch> touching;
};

}  // namespace eng::phys
