#pragma once
// An axis-aligned box in its object's frame: centre and full size, scaled by the object.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const Vec3& center, const Vec3& size) : center_(center), size_(size) {}

  Vec3 Center() const { return center_; }
  void SetCenter(const Vec3& c);
  /// Full edge lengths (not half extents), before the object's scale.
  Vec3 Size() const { return size_; }
  void SetSize(const Vec3& s);
  Vec3 LocalCenter() const override { return center_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace eng
