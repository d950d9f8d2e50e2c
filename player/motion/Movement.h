#pragma once
// Body motion of the first-person character: a capsule character controller driven by the
// movement input. Walking with forward/sideways/backward multipliers, running, crouching with
// a head-room test, jumping with separate rising and falling gravity, jetpack flight with a
// time budget, and pushing the rigid bodies the capsule walks into.
#include <cstdint>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class CharacterController;
}
class Character;

class Movement : public eng::Component {
 public:
  float acceleration = 9;
  float accelerationInAir = 3;
  float flyAcceleration = 10;
  float deceleration = 11;
  float speedWalking = 4;
  float speedAiming = 3.2f;
  float speedCrouching = 3.5f;
  float speedRunning = 6.8f;
  float speedFlying = 8;
  float walkingMultiplierForward = 1, walkingMultiplierSideways = 1, walkingMultiplierBackwards = 1;
  float airControl = 0.8f;
  /// Falling gravity; chosen every frame (0 while hovering after thrust, else 35).
  float gravity = 1.1f;
  /// Gravity while rising (jumps and flight).
  float jumpGravity = 1;
  /// Jump apex height: the take-off speed is sqrt(jumpForce × 2 × jumpGravity).
  float jumpForce = 100;
  /// Downward step per frame while grounded, so the capsule follows slopes down.
  float stickToGroundForce = 0.03f;
  bool canCrouch = true, canCrouchWhileFalling = false, canJumpWhileCrouching = true;
  float crouchHeight = 1;
  /// Layers that block standing up.
  uint32_t crouchOverlapsMask = 0xFFFFFFFFu;
  float rigidbodyPushForce = 1;
  // Jetpack budget.
  float maximumFlyingTime = 15;
  float flyingTimeRemaining = 15;
  float flyForce = 0.5f;
  bool isFlying = false;
  float lastFlyTime = 0;
  float delayTimeToStartFalling = 1;
  /// The falling gravity once the hover after the last thrust is over.
  float fallingGravity = 35;

  /// Finds the character and registers the flight refills.
  void Awake() override;
  /// Finds the capsule, remembers its standing height and fills the flight budget.
  void Start() override;
  void Update() override;
  /// Deactivation stops the stand-up wait; forget it so a later stand-up can start.
  void OnDisable() override { standUp_ = {}; }
  /// Stops the rise on a ceiling and pushes rigid bodies it walks into.
  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;

  float GetLastJumpTime() const { return lastJumpTime_; }
  float GetMultiplierForward() const { return walkingMultiplierForward; }
  float GetMultiplierSideways() const { return walkingMultiplierSideways; }
  float GetMultiplierBackwards() const { return walkingMultiplierBackwards; }
  /// The capsule's velocity over its last move.
  eng::Vec3 GetVelocity() const;
  /// The velocity this body steers by (kept between frames).
  eng::Vec3 GetDesiredVelocityState() const { return velocity_; }
  bool IsGrounded() const { return isGrounded_; }
  bool WasGrounded() const { return wasGrounded_; }
  bool IsJumping() const { return jumping_; }
  bool IsCrouching() const { return crouching_; }
  float StandingHeight() const { return standingHeight_; }
  /// Whether crouching down (true) or standing up (false) is allowed now.
  bool CanCrouch(bool crouch) const;
  /// Leaves the ground when grounded (and, crouched, only with canJumpWhileCrouching).
  void Jump();
  /// One frame of jetpack thrust while the fly control is held; runs out with the budget.
  void Fly();
  void SetFlyingState(bool flying);
  /// Sets the stance and the capsule height (centre at half the height above the feet).
  void Crouch(bool crouch);
  /// Crouches now if allowed; standing up waits until there is head room.
  void TryCrouch(bool crouch);
  void TryToggleCrouch() { TryCrouch(!crouching_); }
  /// Refills the jetpack and posts OnChangeFlyingTime with 1.
  void RefillFlyingTime();
  /// Forgets the velocity (after the body was placed somewhere else).
  void ResetMotion();

 private:
  eng::Routine IEStandUp();
  eng::Handle<eng::CharacterController> controller_;
  eng::Handle<Character> character_;
  float standingHeight_ = 2;
  eng::Vec3 velocity_{0};
  bool isGrounded_ = false, wasGrounded_ = false, jumping_ = false, crouching_ = false;
  float lastJumpTime_ = 0;
  eng::RoutineHandle standUp_;
  std::vector<EventSubscription> subscriptions_;  // removed with the object
};
