#pragma once
// ConfigurableJoint: six degrees of freedom, each locked, limited or free, with position drives.
//
// Drive targets are the placement of the connected body's anchor relative to this body's anchor
// (or of this body relative to its rest in the world when nothing is connected), in the joint
// frame: 0 and identity mean "at the rest placement". Drives too stiff for the step to integrate
// (spring * dt^2 / mass above 1, as in a grab at spring 1.5e7 on a mass-1 body) hold the axis
// rigidly at the target through a locked limit with a high error-reduction rate instead of a
// spring, which is stable; softer drives are springs with the given spring and damper.
#include "engine/physics/Joint.h"

class btGeneric6DofSpring2Constraint;

namespace eng {

/// How one axis may move.
enum class JointMotion : uint8_t { Locked, Limited, Free };
/// How rotations are driven: per axis (X, then Y and Z together) or by one slerp drive.
enum class RotationDriveMode : uint8_t { XYAndZ, Slerp };

/// A position drive: pulls an axis to its target.
struct JointDrive {
  float positionSpring = 0;
  float positionDamper = 0;
  float maximumForce = 3.4e38f;  ///< kept with the drive; not enforced (drives here are uncapped)
  bool Active() const { return positionSpring > 0 || positionDamper > 0; }
};

class ConfigurableJoint : public Joint {
 public:
  JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
  JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
              angularZMotion = JointMotion::Free;
  /// Distance each Limited linear axis may travel from the rest position.
  float linearLimit = 0;
  /// Angle in degrees each Limited angular axis may turn either way.
  float angularLimit = 0;
  JointDrive xDrive, yDrive, zDrive, angularXDrive, angularYZDrive, slerpDrive;
  RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
  /// The joint frame follows the world axes (at build time) instead of this body's axes.
  bool configuredInWorldSpace = false;

  Vec3 TargetPosition() const { return targetPosition_; }
  void SetTargetPosition(const Vec3& p);
  Quat TargetRotation() const { return targetRotation_; }
  void SetTargetRotation(const Quat& q);
  /// Re-applies motions, limits and drives after fields were changed on a built joint.
  void ApplySettings();

 protected:
  std::unique_ptr<btTypedConstraint> Create(const BuildInfo& info, const btTransform& frameOwn,
                                            const btTransform& frameOther) override;
  Quat FrameRotation(const Quat& ownRotation) const override;

 private:
  void Configure(btGeneric6DofSpring2Constraint& c);
  Vec3 targetPosition_{0};
  Quat targetRotation_{1, 0, 0, 0};
  float effectiveMass_ = 1, dt_ = 0.02f;
};

}  // namespace eng
