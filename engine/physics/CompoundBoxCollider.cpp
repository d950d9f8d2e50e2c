#include "engine/physics/CompoundBoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace eng {

namespace {
// A compound that owns its child boxes.
struct OwningCompound : btCompoundShape {
  explicit OwningCompound(int n) : btCompoundShape(true, n) {}
  ~OwningCompound() override = default;
  std::vector<std::unique_ptr<btBoxShape>> children;
};
}  // namespace

void CompoundBoxCollider::SetBoxes(std::vector<Box> boxes) {
  boxes_ = std::move(boxes);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CompoundBoxCollider::BuildShape(const Vec3& scale) {
  if (boxes_.empty()) return std::make_unique<btSphereShape>(1e-3f);  // nothing yet: a speck
  auto shape = std::make_unique<OwningCompound>(int(boxes_.size()));
  const Vec3 s = glm::abs(scale);
  for (const Box& b : boxes_) {
    // A turned box under a non-uniform scale is kept a box: its extents scale along its own axes.
    Vec3 axisScale(glm::length(b.rotation * Vec3(1, 0, 0) * s), glm::length(b.rotation * Vec3(0, 1, 0) * s),
                   glm::length(b.rotation * Vec3(0, 0, 1) * s));
    Vec3 half = glm::max(glm::abs(b.size) * axisScale * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(phys::ToBt(half));
    // Keep the margin inside small boxes so thin panels stay thin.
    float minHalf = std::min(half.x, std::min(half.y, half.z));
    if (minHalf < 0.04f * 2) box->setMargin(minHalf * 0.5f);
    shape->addChildShape(btTransform(phys::ToBt(b.rotation), phys::ToBt(b.center * scale)), box.get());
    shape->children.push_back(std::move(box));
  }
  return shape;
}

}  // namespace eng
