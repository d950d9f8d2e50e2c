#pragma once
// A sphere in its object's frame; scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0)) : center_(center), radius_(radius) {}

  Vec3 Center() const { return center_; }
  void SetCenter(const Vec3& c);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  Vec3 LocalCenter() const override { return center_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace eng
