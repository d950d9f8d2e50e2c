/*
 * Maps the joint's motions, limits and drives onto Bullet's six-axis spring constraint, where axes
 * 0 to 2 are linear and 3 to 5 angular. Create builds the constraint and Configure fills it in
 * axis by axis. The target setters and ApplySettings run Configure again on the live constraint,
 * so public fields changed later take effect only after ApplySettings or a rebuild.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace eng {

namespace {
constexpr float kRigidStopErp = 0.8f;

// A drive the step cannot integrate as a spring: hold the axis rigidly instead.
bool TooStiff(const JointDrive& d, float mass, float dt) {
  // Either term is enough. With mass 1 and dt 0.02 the spring may reach 2500 and the damper 50
  // before the axis counts as too stiff.
  return d.positionSpring * dt * dt / mass > 1.f || d.positionDamper * dt / mass > 1.f;
}

void ConfigureAxis(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, const JointDrive& drive,
                   float target, float limit, float mass, float dt) {
  // Configure also runs on a live constraint, so a spring left from earlier settings must be
  // switched off first.
  c.enableSpring(axis, false);
  c.setParam(BT_CONSTRAINT_STOP_ERP, 0.2f, axis);
  switch (motion) {
    case JointMotion::Locked:
      c.setLimit(axis, 0, 0);
      c.setParam(BT_CONSTRAINT_STOP_ERP, kRigidStopErp, axis);
      c.setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
      return;
    case JointMotion::Limited: c.setLimit(axis, -limit, limit); break;
    case JointMotion::Free: c.setLimit(axis, 1, -1); break;  // lower above upper: free
  }
  if (!drive.Active()) return;
  // Only a Free axis can be held this way, since the hold uses up the limits that a Limited axis
  // needs for its range.
  if (motion == JointMotion::Free && TooStiff(drive, mass, dt)) {
    c.setLimit(axis, target, target);
    c.setParam(BT_CONSTRAINT_STOP_ERP, kRigidStopErp, axis);
    c.setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
    return;
  }
  c.enableSpring(axis, true);
  // The last argument lets Bullet soften a value that the step cannot handle.
  c.setStiffness(axis, drive.positionSpring, true);
  c.setDamping(axis, drive.positionDamper, true);
  c.setEquilibriumPoint(axis, target);
}
}  // namespace

void ConfigurableJoint::SetTargetPosition(const Vec3& p) {
  targetPosition_ = p;
  ApplySettings();
}

void ConfigurableJoint::SetTargetRotation(const Quat& q) {
  targetRotation_ = glm::normalize(q);
  ApplySettings();
}

void ConfigurableJoint::ApplySettings() {
  if (auto* c = static_cast<btGeneric6DofSpring2Constraint*>(Constraint())) Configure(*c);
}

Quat ConfigurableJoint::FrameRotation(const Quat& ownRotation) const {
  // Undoes the body's own rotation, so the frame lines up with the world axes when the joint is
  // built.
  return configuredInWorldSpace ? glm::inverse(ownRotation) : Quat(1, 0, 0, 0);
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::Create(const BuildInfo& info, const btTransform& frameOwn,
                                                             const btTransform& frameOther) {
  // Kept because ApplySettings has no BuildInfo, yet the stiffness test needs both values.
  effectiveMass_ = info.effectiveMass;
  dt_ = info.dt;
  std::unique_ptr<btGeneric6DofSpring2Constraint> c;
  if (info.other)
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*info.own, *info.other, frameOwn, frameOther);
  else
    c = std::make_unique<btGeneric6DofSpring2Constraint>(*info.own, frameOwn);
  Configure(*c);
  return c;
}

void ConfigurableJoint::Configure(btGeneric6DofSpring2Constraint& c) {
  const JointMotion lin[3] = {xMotion, yMotion, zMotion};
  const JointDrive* linDrive[3] = {&xDrive, &yDrive, &zDrive};
  for (int i = 0; i < 3; ++i)
    ConfigureAxis(c, i, lin[i], *linDrive[i], targetPosition_[i], linearLimit, effectiveMass_, dt_);
  btVector3 euler(0, 0, 0);
  // Bullet drives the angular axes one by one, so the target rotation is split into X, Y and Z
  // angles in radians.
  btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(phys::ToBt(targetRotation_)), euler);
  const JointMotion ang[3] = {angularXMotion, angularYMotion, angularZMotion};
  float limit = glm::radians(angularLimit);
  for (int i = 0; i < 3; ++i) {
    const JointDrive& d = rotationDriveMode == RotationDriveMode::Slerp ? slerpDrive : (i == 0 ? angularXDrive : angularYZDrive);
    ConfigureAxis(c, 3 + i, ang[i], d, euler[i], limit, effectiveMass_, dt_);
  }
}

}  // namespace eng
