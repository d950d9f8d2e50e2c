/*
 * Drives a character controller from the player's input: walking, running, crouching, jumping and
 * jetpack flight. Update reads the ground state, picks a speed for the stance, blends velocity_
 * towards it and makes one move per frame. Jump, Fly and the collision callback change velocity_
 * between moves, and jumping_ tells the ground code to leave a launch alone. Crouching resizes the
 * controller, and standing up waits until there is headroom.
 */
#include "player/motion/Movement.h"

#include <cmath>

#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "player/character/Character.h"
#include "player/weapons/Weapon.h"

namespace {
// The clamp matters on long frames: a factor above 1 would overshoot the target speed.
float HorizontalLerp(float cur, float target, float t) { return eng::Lerp(cur, target, eng::Clamp01(t)); }
}  // namespace

void Movement::Awake() {
  character_ = gameObject()->GetComponentInChildren<Character>(true);
  if (!character_) character_ = gameObject()->GetComponentInParent<Character>();
  if (auto* hub = EventDispatcher::Ins()) {
    subscriptions_.push_back(hub->Subscribe<EventID::OnClaimJetpack>(this, &Movement::RefillFlyingTime));
    subscriptions_.push_back(hub->Subscribe<EventID::OnPlayerRevive>(this, &Movement::RefillFlyingTime));
    subscriptions_.push_back(hub->Subscribe<EventID::OnPlayerReviveAds>(this, &Movement::RefillFlyingTime));
  }
}

void Movement::Start() {
  if (!character_) character_ = gameObject()->GetComponentInChildren<Character>(true);
  controller_ = GetComponent<eng::CharacterController>();
  // Read before any crouch, since this height is what standing up restores and where headroom is
  // tested.
  if (auto* c = controller_.Get()) standingHeight_ = c->Height();
  flyingTimeRemaining = maximumFlyingTime;
}

eng::Vec3 Movement::GetVelocity() const {
  auto* c = controller_.Get();
  return c ? c->Velocity() : eng::Vec3(0);
}

void Movement::RefillFlyingTime() {
  flyingTimeRemaining = maximumFlyingTime;
  if (auto* hub = EventDispatcher::Ins()) hub->Post<EventID::OnChangeFlyingTime>(1.f);
}

void Movement::ResetMotion() {
  velocity_ = eng::Vec3(0);
  jumping_ = false;
}

void Movement::SetFlyingState(bool flying) { isFlying = flying; }

void Movement::Fly() {
  // Fuel is tested before thrust, so flight ends on the frame after it runs out, and the rest of
  // that Update already uses the falling branch.
  if (flyingTimeRemaining <= 0) {
    isFlying = false;
    return;
  }
  // Set afresh on each flying frame, so the climb is steady instead of accelerating.
  velocity_.y = std::sqrt(flyForce * 2.f * jumpGravity);
  jumping_ = true;
  flyingTimeRemaining -= eng::Time::DeltaTime();
  // With 0.01 s left and a frame of 0.016 s the remainder becomes 0, which keeps the posted share
  // from going negative.
  if (flyingTimeRemaining < 0) flyingTimeRemaining = 0;
  if (auto* hub = EventDispatcher::Ins())
    hub->Post<EventID::OnChangeFlyingTime>(flyingTimeRemaining / maximumFlyingTime);
  lastFlyTime = eng::Time::GameTime();
}

void Movement::Jump() {
  if (crouching_ && !canJumpWhileCrouching) return;
  if (!isGrounded_) return;
  jumping_ = true;
  // This is the launch speed that rises jumpForce units under jumpGravity. For example, a
  // jumpForce of 2 with a gravity of 9 gives the root of 36, 6 units/s, and 6² / (2 × 9) is 2
  // units.
  velocity_.y = std::sqrt(jumpForce * 2.f * jumpGravity);
  lastJumpTime_ = eng::Time::GameTime();
}

void Movement::Update() {
  eng::CharacterController* cc = controller_.Get();
  if (!cc || !cc->IsEnabled()) return;
  Character* ch = character_.Get();
  const Weapon* weapon = ch ? ch->GetEquippedWeapon() : nullptr;
  const float dt = eng::Time::DeltaTime();
  const float now = eng::Time::GameTime();

  // 1. Falling gravity: a hover of delayTimeToStartFalling after the last thrust.
  gravity = (now - lastFlyTime < delayTimeToStartFalling) ? 0.f : fallingGravity;
  // Runs before the ground and velocity steps so that a takeoff sets jumping_ in time to skip the
  // downward press in this same frame.
  if (isFlying) Fly();

  // 2. Ground contact edges.
  wasGrounded_ = isGrounded_;
  isGrounded_ = cc->IsGrounded();
  if (isGrounded_ && !wasGrounded_) {
    jumping_ = false;
    lastJumpTime_ = 0;
  } else if (!isGrounded_ && wasGrounded_) {
    lastJumpTime_ = now;
  }

  // 3. Input; pushing the stick far forward runs.
  eng::Vec2 input = ch ? ch->GetInputMovement() : eng::Vec2(0);
  // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71). That is under the 0.8
  // needed to run, so a full diagonal push walks.
  if (glm::length(input) > 1.f) input = glm::normalize(input);
  if (ch) ch->SetHoldingButtonRun(input.y > 0.8f && !isFlying);

  // 4. Speed by stance.
  eng::Vec2 local;
  // The order is the priority: running beats crouching, which beats aiming.
  if (ch && ch->IsRunning()) {
    local = input * speedRunning;
  } else if (crouching_) {
    local = input * speedCrouching;
  } else if (ch && ch->IsAiming()) {
    local = input * speedAiming;
  } else {
    local.x = input.x * speedWalking * walkingMultiplierSideways;
    local.y = input.y * speedWalking * (input.y > 0 ? walkingMultiplierForward : walkingMultiplierBackwards);
  }

  // 5. Into world space, scaled by the held weapon.
  eng::Vec3 desired = transform().TransformDirection(eng::Vec3(local.x, 0, local.y));
  if (weapon) desired *= weapon->GetMultiplierMovementSpeed();

  // 6-7. Velocity.
  if (isGrounded_) {
    // On the frames between a jump and leaving the ground, the takeoff speed is kept as it is.
    if (!jumping_) {
      bool hasInput = desired.x != 0 || desired.z != 0;
      float t = dt * (hasInput ? acceleration : deceleration);
      velocity_.x = HorizontalLerp(velocity_.x, desired.x, t);
      velocity_.z = HorizontalLerp(velocity_.z, desired.z, t);
    }
  } else {
    // Walking off a ledge starts the fall from rest. Ground frames do not reset velocity_.y, so
    // the speed of an earlier fall could otherwise return here.
    if (wasGrounded_ && !jumping_) velocity_.y = 0;
    if (isFlying) {
      float t = dt * flyAcceleration;
      velocity_.x = HorizontalLerp(velocity_.x, desired.x * speedFlying, t);
      velocity_.z = HorizontalLerp(velocity_.z, desired.z * speedFlying, t);
    } else {
      // Air input adds to the velocity instead of blending towards a target, so momentum carries
      // on when the stick is released.
      velocity_ += desired * accelerationInAir * airControl * dt;
      // The hover affects descent alone: a rising body is still slowed by jumpGravity, and once it
      // moves down, gravity is 0 until the delay has passed.
      velocity_.y -= (velocity_.y < 0 ? gravity : jumpGravity) * dt;
    }
  }

  // 8. Move; pressed to the ground while standing on it.
  eng::Vec3 step = velocity_ * dt;
  if (isGrounded_ && !jumping_) step.y = -stickToGroundForce;
  cc->Move(step);
}

void Movement::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  // Hitting a ceiling ends the rise at once; otherwise the character would hang there until
  // gravity had used up the upward speed.
  if (hit.moveDirection.y > 0 && velocity_.y > 0) velocity_.y = 0;
  if (eng::Rigidbody* rb = hit.rigidbody; rb && !rb->IsKinematic()) {
    // The push grows with the character's speed, and the added 0.35 upwards gives it some lift.
    eng::Vec3 force = (hit.moveDirection + eng::kUp * 0.35f) * glm::length(velocity_) * rigidbodyPushForce;
    rb->AddForceAtPosition(force, hit.point);
  }
}

bool Movement::CanCrouch(bool crouch) const {
  if (!canCrouch) return false;
  if (crouch) return isGrounded_ || canCrouchWhileFalling;
  if (!isGrounded_ && !canCrouchWhileFalling) return false;
  const eng::CharacterController* cc = controller_.Get();
  float radius = cc ? cc->Radius() : 0.5f;
  // Standing up needs a free sphere around the standing head position. Triggers and colliders on
  // this object do not count as obstacles.
  eng::Vec3 head = transform().Position() + eng::kUp * standingHeight_;
  for (eng::Collider* c : eng::Physics::OverlapSphere(head, radius, crouchOverlapsMask, eng::QueryTriggerInteraction::Ignore))
    if (c->gameObject() != gameObject()) return false;
  return true;
}

void Movement::Crouch(bool crouch) {
  crouching_ = crouch;
  if (eng::CharacterController* cc = controller_.Get()) {
    float h = crouch ? crouchHeight : standingHeight_;
    cc->SetHeight(h);
    // Half the height as centre keeps the bottom of the controller at the object's origin, so the
    // feet stay put when the height changes.
    cc->SetCenter(eng::Vec3(0, h * 0.5f, 0));
  }
}

void Movement::TryCrouch(bool crouch) {
  if (crouch) {
    // A new crouch cancels a pending stand-up, which would otherwise raise the character as soon
    // as there was room.
    if (standUp_.IsValid()) StopCoroutine(standUp_);
    standUp_ = {};
    if (CanCrouch(true)) Crouch(true);
    return;
  }
  // Repeated releases start no second waiting routine.
  if (!crouching_ || standUp_.IsValid()) return;
  if (CanCrouch(false)) {
    Crouch(false);
    return;
  }
  standUp_ = StartCoroutine(IEStandUp());
}

eng::Routine Movement::IEStandUp() {
  while (!CanCrouch(false)) co_await eng::WaitFrame{};
  Crouch(false);
  // Cleared so that the next release is not mistaken for one still waiting.
  standUp_ = {};
}
