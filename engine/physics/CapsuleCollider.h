#pragma once
// A capsule in its object's frame: total height (end to end) along one local axis.
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
 public:
  /// The local axis the capsule runs along.
  enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis dir = Axis::Y, const Vec3& center = Vec3(0))
      : center_(center), radius_(radius), height_(height), direction_(dir) {}

  Vec3 Center() const { return center_; }
  void SetCenter(const Vec3& c);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  /// Height including both caps; never less than twice the radius.
  float Height() const { return height_; }
  void SetHeight(float h);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis a);
  Vec3 LocalCenter() const override { return center_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

}  // namespace eng
