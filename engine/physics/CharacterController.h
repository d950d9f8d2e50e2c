#pragma once
// CharacterController: a Y-up capsule moved by Move(), which slides along what it hits, climbs
// steps up to stepOffset and walkable slopes up to slopeLimit. It is a collider: rays and bodies
// hit it, and it enters triggers. Teleport it by setting its transform. Each collider hit during
// Move is reported, after the move, to OnControllerColliderHit of every component on its object
// (that is where the owner pushes bodies: the controller itself never pushes them).
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class CharacterController : public Collider {
 public:
  /// Which sides were touched by the last Move (bit flags).
  enum CollisionFlags : uint8_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

  CharacterController();
  CharacterController(float radius, float height);
  ~CharacterController() override;

  /// Moves by `motion` (world units, this frame), colliding and sliding. Returns the flags of
  /// the sides touched. A disabled controller does not move and returns kNone.
  uint8_t Move(const Vec3& motion);
  /// Touched ground (below) during the last Move.
  bool IsGrounded() const { return (flags_ & kBelow) != 0; }
  uint8_t LastFlags() const { return flags_; }
  /// Displacement of the last Move divided by the frame time.
  Vec3 Velocity() const { return velocity_; }

  Vec3 Center() const { return center_; }
  void SetCenter(const Vec3& c);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  /// Total height including both caps.
  float Height() const { return height_; }
  void SetHeight(float h);
  /// Steepest walkable slope, degrees.
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float deg) { slopeLimit_ = deg; }
  /// Highest ledge the controller steps onto while moving sideways.
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float h) { stepOffset_ = h < 0 ? 0 : h; }
  /// Gap kept between the capsule and what it touches.
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float w) { skinWidth_ = w < 1e-4f ? 1e-4f : w; }
  Vec3 LocalCenter() const override { return center_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
  bool JoinsRigidbody() const override { return false; }

 private:
  Vec3 SweepMove(const Vec3& pos, const Vec3& delta, bool slide, bool horizontalPhase);
  /// One try of the up / sideways / down phases; false when a step landed on unwalkable ground.
  bool TryMove(const Vec3& from, const Vec3& motion, bool step, Vec3& out);
  void Depenetrate(Vec3& pos);
  void RecordHit(const RaycastHit& h, const Vec3& dir, float length);
  btCollisionShape& SweepShape();

  Vec3 center_{0};
  float radius_ = 0.5f, height_ = 2;
  float slopeLimit_ = 45, stepOffset_ = 0.3f, skinWidth_ = 0.02f;
  uint8_t flags_ = kNone;
  Vec3 velocity_{0};
  std::vector<ControllerColliderHit> hits_;
  std::vector<Handle<Collider>> hitColliders_;  ///< to skip hits on colliders a callback destroyed
  std::unique_ptr<btCollisionShape> sweepShape_;
  float sweepRadius_ = -1, sweepHeight_ = -1;
  bool lastSweepHit_ = false;
  Vec3 lastSweepNormal_{0}, lastSweepPoint_{0};
};

}  // namespace eng
