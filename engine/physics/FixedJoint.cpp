#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

std::unique_ptr<btTypedConstraint> FixedJoint::Create(const BuildInfo& info, const btTransform& frameOwn,
                                                      const btTransform& frameOther) {
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  if (info.other)
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*info.own, *info.other, frameOwn, frameOther);
  else
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*info.own, frameOwn);
  // Every axis locked, with a high error-reduction rate so the hold stays tight.
  for (int axis = 0; axis < 6; ++axis) {
    c->setLimit(axis, 0, 0);
    c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
    c->setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
  }
  return c;
}

}  // namespace eng
