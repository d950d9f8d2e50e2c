#pragma once
// SpringJoint: a spring between this body's anchor and the connected body's anchor (or a world
// point) that acts only while their distance is outside [minDistance, maxDistance]. With
// autoConfigureConnectedAnchor the connected anchor is placed where this anchor is when the
// joint is built, so the spring pulls the two points back together.
#include "engine/physics/Joint.h"

namespace eng {

class SpringJoint : public Joint {
 public:
  float spring = 10;
  float damper = 0.2f;
  float minDistance = 0, maxDistance = 0;
  bool autoConfigureConnectedAnchor = true;
  /// In the connected body's local space, or world space when nothing is connected.
  Vec3 connectedAnchor{0};
  /// Current distance between the two anchors.
  float CurrentDistance() const;

 protected:
  std::unique_ptr<btTypedConstraint> Create(const BuildInfo& info, const btTransform& frameOwn,
                                            const btTransform& frameOther) override;
  void PreStep(float dt) override;

 private:
  bool AnchorPoints(Vec3& own, Vec3& other) const;
};

}  // namespace eng
