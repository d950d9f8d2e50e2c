#pragma once
// FixedJoint: holds the connected body (or the world) rigidly at its rest placement.
#include "engine/physics/Joint.h"

namespace eng {

class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> Create(const BuildInfo& info, const btTransform& frameOwn,
                                            const btTransform& frameOther) override;
};

}  // namespace eng
