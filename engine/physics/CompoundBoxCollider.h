#pragma once
// A set of boxes in its object's frame acting as one collider (one shape, one contact partner):
// a cheap stand-in for a model made of parts, convex for dynamic bodies and exact enough for
// rays, where its render mesh as a concave collider would cost a test per triangle.
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class CompoundBoxCollider : public Collider {
 public:
  /// One box: centre and full size in the object's frame, turned by rotation.
  struct Box {
    Vec3 center{0};
    Vec3 size{1};
    Quat rotation{1, 0, 0, 0};
  };

  CompoundBoxCollider() = default;
  explicit CompoundBoxCollider(std::vector<Box> boxes) : boxes_(std::move(boxes)) {}

  const std::vector<Box>& Boxes() const { return boxes_; }
  void SetBoxes(std::vector<Box> boxes);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  std::vector<Box> boxes_;
};

}  // namespace eng
