#pragma once
// The drivetrain of a car or tank: each physics step it sets every wheel's steer angle, motor
// and brake torque from the vehicle's input processor, in this order: engine rpm, steering,
// traction, brake, handbrake, then the centre of mass, the speed and the reverse switch
// (the brake held for 0.1 s at walking pace or less drives backwards). A parked vehicle at
// walking pace holds its parking brake.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}
class VDK_InputProcessor;
class VDK_Wheel;

/// One wheel of the drivetrain's set-up.
struct VDK_Wheels {
  eng::Handle<eng::GameObject> wheelNode;
  eng::Handle<VDK_Wheel> wheelCollider;
  bool isSteering = false;
  float steeringAngle = 25;
  bool isTraction = false;
  bool isBrake = false;
  bool isHandbrake = false;
};

class VDK_Drivetrain : public eng::Component {
 public:
  eng::Handle<eng::Rigidbody> rigid;
  std::vector<VDK_Wheels> wheels;
  eng::Handle<VDK_InputProcessor> inputProcessor;
  /// Centre-of-mass marker (a child of the body).
  eng::Handle<eng::GameObject> COM;
  /// Body speed, km/h.
  float speed = 0;
  float currentEngineRPM = 0;
  float minimumEngineRPM = 650;
  float maximumEngineRPM = 7000;
  float engineTorque = 1000;
  float brakeTorque = 1000;
  /// km/h.
  float maximumSpeed = 100;
  /// 1 forward, -1 reverse.
  int direction = 1;
  float finalDriveRatio = 3.2f;
  /// km/h at which steering is cut to a quarter.
  float highSpeedSteerAngle = 100;
  float timerForReverse = 0;
  bool appliedBrake = false;
  /// Parked (the processor not selected) at walking pace or less, every brake wheel holds at
  /// least this torque, so a parked vehicle stays where it settled; 0: none.
  float parkingBrakeTorque = 0;

  eng::Rigidbody* Rigid();
  VDK_InputProcessor* InputProcessor();

  /// The kit's default body set-up on a fresh car: mass 1350, drag 0.01, angular drag 0.5, and
  /// a "COM" child at (0, -0.2, 0). Used by the vehicle templates before their own values.
  void Reset();
  void FixedUpdate() override;

 private:
  void Engine();
  void Steering();
  void Traction();
  void Brake();
  void Handbrake();
  void Park();
  void Others();
  bool comSet_ = false;
  eng::Vec3 lastCom_{0};
};
