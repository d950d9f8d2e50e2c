/*
 * Stores a capsule's size, axis and centre, and turns them into a Bullet capsule whenever a shape
 * is built for a world scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

void CapsuleCollider::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
  radius_ = std::fabs(r);
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = std::fabs(h);
  ShapeChanged();
}
void CapsuleCollider::SetDirection(Axis a) {
  direction_ = a;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  int axis = int(direction_);
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(radius_ * across, 1e-4f);
  // Bullet takes only the straight part, so both caps come off: radius 0.5, height 2 gives 1;
  // height 0.5 gives 0, a sphere.
  float cyl = std::max(height_ * along - 2 * r, 0.f);
  switch (direction_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, cyl);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, cyl);
    default: return std::make_unique<btCapsuleShape>(r, cyl);
  }
}

}  // namespace eng
